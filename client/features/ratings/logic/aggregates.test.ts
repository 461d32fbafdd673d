import {
  attentionOrder,
  bandOf,
  distribution,
  distributionAxisMax,
  evolutionLabelIndexes,
  evolutionPoints,
  evolutionSpacing,
  groupByClass,
  groupByUser,
  studentsNeedingAttention,
  weightedAverage,
} from './aggregates';

describe('grouping flat ratings', () => {
  it('groups a class by student, keeping the first names and averaging the scores', () => {
    const groups = groupByUser([
      { user_id: 1, first_name: 'Ana', last_name: 'Lima', rating_type: 'relevance', score: 5 },
      { user_id: 2, first_name: 'Bo', last_name: null, rating_type: 'relevance', score: 2 },
      { user_id: 1, first_name: 'Renamed', last_name: 'X', rating_type: 'execution', score: 2 },
    ]);
    expect(groups).toEqual([
      { user_id: 1, first_name: 'Ana', last_name: 'Lima', average: 3.5, ratings: [{ type: 'relevance', score: 5 }, { type: 'execution', score: 2 }] },
      { user_id: 2, first_name: 'Bo', last_name: null, average: 2, ratings: [{ type: 'relevance', score: 2 }] },
    ]);
  });

  it('groups a student by class', () => {
    const groups = groupByClass([
      { class_id: 9, class_title: 'Guard', original_date: '2025-03-01T10:00:00Z', rating_type: 'difficulty', score: 1 },
      { class_id: 9, class_title: 'Other', original_date: null, rating_type: 'relevance', score: 4 },
    ]);
    expect(groups).toHaveLength(1);
    expect(groups[0]).toMatchObject({ class_title: 'Guard', original_date: '2025-03-01T10:00:00Z', average: 2.5 });
    expect(groupByClass([])).toEqual([]);
  });
});

describe('weightedAverage', () => {
  it.each([
    { types: [{ count: 2, average: 4 }, { count: 1, average: 1 }], expected: 3 },
    { types: [{ count: 0, average: 5 }], expected: 0 },
    { types: [], expected: 0 },
  ])('$types → $expected', ({ types, expected }) => {
    expect(weightedAverage(types)).toBeCloseTo(expected);
  });
});

describe('attention', () => {
  const rows = [
    { id: 'a', average: 2.5 },
    { id: 'b', average: 2.49 },
    { id: 'c', average: 4.2 },
    { id: 'd', average: 1 },
    { id: 'e', average: 3 },
  ];

  it('flags strictly below 2.5, lowest first', () => {
    expect(studentsNeedingAttention(rows).map((r) => r.id)).toEqual(['d', 'b']);
  });

  it('orders flagged students lowest first, then the others highest first', () => {
    expect(attentionOrder(rows).map((r) => r.id)).toEqual(['d', 'b', 'c', 'e', 'a']);
  });
});

describe('distribution', () => {
  it.each([
    [1, '1-1.5'],
    [1.49, '1-1.5'],
    [1.5, '1.5-2'],
    [2.49, '2-2.5'],
    [2.5, '2.5-3'],
    [4.49, '4-4.5'],
    [4.5, '4.5-5'],
    [5, '4.5-5'],
  ])('%s falls in %s', (average, band) => {
    expect(bandOf(average)).toBe(band);
  });

  it('counts classes per band in band order', () => {
    const counts = distribution([{ average: 5 }, { average: 4.6 }, { average: 1.2 }]);
    expect(counts.map((c) => c.count)).toEqual([1, 0, 0, 0, 0, 0, 0, 2]);
  });

  it.each([
    [[0, 0], 3],
    [[2, 1], 3],
    [[3], 4],
    [[10], 13],
  ])('axis for counts %j reaches %i', (counts, max) => {
    expect(distributionAxisMax(counts)).toBe(max);
  });
});

describe('evolution', () => {
  it('keeps dated classes, oldest first', () => {
    const points = evolutionPoints([
      { class_id: 1, title: 'Late', original_date: '2025-05-02T10:00:00Z', average: 4, rating_count: 1 },
      { class_id: 2, title: 'Undated', original_date: null, average: 3, rating_count: 1 },
      { class_id: 3, title: 'Bad', original_date: 'not a date', average: 3, rating_count: 1 },
      { class_id: 4, title: 'Early', original_date: '2025-01-02T10:00:00Z', average: 2, rating_count: 1 },
    ]);
    expect(points.map((p) => [p.title, p.value])).toEqual([
      ['Early', 2],
      ['Late', 4],
    ]);
  });

  it.each([
    [1, [0]],
    [2, [0, 1]],
    [5, [0, 1, 2, 3, 4]],
    [7, [0, 2, 4, 6]],
    [12, [0, 3, 6, 9, 11]],
  ])('labels %i points at %j', (n, indexes) => {
    expect([...evolutionLabelIndexes(n)].sort((a, b) => a - b)).toEqual(indexes);
  });

  it.each([
    [5, 60],
    [6, 50],
    [10, 50],
    [11, 40],
  ])('spaces %i points by %i', (n, spacing) => {
    expect(evolutionSpacing(n)).toBe(spacing);
  });
});
