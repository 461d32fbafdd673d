import { buildEntries, emptyScores, hasRating, scoresOf, toMyRating } from './myRating';

const NOW = new Date('2025-06-01T12:00:00Z');

describe('toMyRating', () => {
  it('maps the server rows, filling absent scores and dates', () => {
    const mine = toMyRating(
      {
        ratings: [
          { type: 'relevance', rating: { score: 4, comment: 'Nice', created_at: '2025-05-01T00:00:00Z', updated_at: '2025-05-03T00:00:00Z' } },
          { type: 'execution', rating: { score: 2, comment: 'Nice', created_at: '2025-05-01T00:00:00Z', updated_at: null } },
          { type: 'difficulty', rating: null },
        ],
      },
      7,
      3,
      NOW,
    );
    expect(mine?.comment).toBe('Nice');
    expect(mine?.ratings).toEqual([
      { id: 0, material_id: 3, class_id: 7, student_id: 0, type: 'relevance', score: 4, comment: 'Nice', created_at: '2025-05-01T00:00:00Z', updated_at: '2025-05-03T00:00:00Z' },
      { id: 0, material_id: 3, class_id: 7, student_id: 0, type: 'execution', score: 2, comment: 'Nice', created_at: '2025-05-01T00:00:00Z', updated_at: '2025-05-01T00:00:00Z' },
      { id: 0, material_id: 3, class_id: 7, student_id: 0, type: 'difficulty', score: 0, comment: null, created_at: NOW.toISOString(), updated_at: NOW.toISOString() },
    ]);
    expect(scoresOf(mine)).toEqual({ ...emptyScores(), relevance: 4, execution: 2 });
  });

  it.each([{ ratings: null }, { ratings: 'x' }, {}, null])('reads %j as no rating', (body) => {
    expect(toMyRating(body, 1, 1, NOW)).toBeNull();
  });

  it('counts a list without any score as not rated', () => {
    expect(hasRating(toMyRating({ ratings: [{ type: 'relevance', rating: null }] }, 1, 1, NOW))).toBe(false);
    expect(hasRating(toMyRating({ ratings: [] }, 1, 1, NOW))).toBe(false);
    expect(hasRating(null)).toBe(false);
  });
});

describe('buildEntries', () => {
  it('sends one entry for difficulty alone, without a blank comment', () => {
    expect(buildEntries({ ...emptyScores(), difficulty: 2 }, '   ')).toEqual([{ type: 'difficulty', score: 2 }]);
  });

  it('orders understanding, relevance, execution, explanation, difficulty and shares the comment', () => {
    const entries = buildEntries({ difficulty: 1, relevance: 5, explanation: 3, understanding: 4, execution: 0 }, ' Good ');
    expect(entries).toEqual([
      { type: 'understanding', score: 4, comment: 'Good' },
      { type: 'relevance', score: 5, comment: 'Good' },
      { type: 'explanation', score: 3, comment: 'Good' },
      { type: 'difficulty', score: 1, comment: 'Good' },
    ]);
  });

  it('is empty when nothing is scored', () => {
    expect(buildEntries(emptyScores(), 'text')).toEqual([]);
  });
});
