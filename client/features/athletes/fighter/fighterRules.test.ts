import { academyScope, currentCardIndex, focusTag, tagBars, techniqueCardWidth } from './fighterRules';

const tag = (tag_id: number, tag_label: string, weight: number, count = 1) => ({ tag_id, tag_label, weight, count });

describe('fighter profile rules', () => {
  it.each([
    { name: 'own profile on "All academies"', isOwn: true, selected: null, active: 3, own: 3, scope: { kind: 'all' } },
    { name: 'own profile on one academy', isOwn: true, selected: 5, active: 3, own: 3, scope: { kind: 'academy', academyId: 5 } },
    { name: 'another user, in the active academy', isOwn: false, selected: null, active: 3, own: 8, scope: { kind: 'academy', academyId: 3 } },
    { name: 'another user, without an active academy', isOwn: false, selected: null, active: null, own: 8, scope: { kind: 'academy', academyId: 8 } },
    { name: 'another user, with no academy at all', isOwn: false, selected: null, active: null, own: null, scope: { kind: 'none' } },
  ])('academy in scope: $name', ({ isOwn, selected, active, own, scope }) => {
    expect(academyScope({ isOwn, selectedAcademyId: selected, activeAcademyId: active, viewerAcademyId: own })).toEqual(scope);
  });

  it('draws a tiny weight at the 5 % minimum and measures bars against the largest shown', () => {
    const bars = tagBars([tag(1, 'Guard', 0.2), tag(2, 'Pass', 10), tag(3, 'Sweep', 5)], 'top');
    expect(bars.map((bar) => [bar.tag_label, bar.percent])).toEqual([
      ['Pass', 100],
      ['Sweep', 50],
      ['Guard', 5],
    ]);
    expect(tagBars([tag(1, 'Zero', 0)], 'top')[0].percent).toBe(5);
  });

  it('keeps the ten heaviest tags, and orders them by name on "A-Z"', () => {
    const tags = Array.from({ length: 12 }, (_, i) => tag(i, `t${String.fromCharCode(97 + i)}`, i + 1));
    const top = tagBars(tags, 'top');
    expect(top).toHaveLength(10);
    expect(top.map((bar) => bar.weight)).not.toContain(1);
    const az = tagBars([tag(1, 'étranglement', 3), tag(2, 'Clé', 1), tag(3, 'balayage', 2)], 'az', 'fr');
    expect(az.map((bar) => bar.tag_label)).toEqual(['balayage', 'Clé', 'étranglement']);
    expect(focusTag([tag(1, 'Clé', 1), tag(2, 'Garde', 4)])).toBe('Garde');
    expect(focusTag([])).toBeNull();
  });

  it('follows the strip card by card and reaches the last card near its end', () => {
    const width = techniqueCardWidth(375);
    expect(width).toBe(333);
    expect(techniqueCardWidth(1400)).toBe(400);
    const strip = (scrollLeft: number) => ({ scrollLeft, scrollWidth: 4 * width + 3 * 10, clientWidth: 375 });
    expect(currentCardIndex(strip(0), width, 4)).toBe(0);
    expect(currentCardIndex(strip(width + 10), width, 4)).toBe(1);
    expect(currentCardIndex(strip(4 * width + 30 - 375 - 4), width, 4)).toBe(3);
    expect(currentCardIndex({ scrollLeft: 0, scrollWidth: 300, clientWidth: 300 }, width, 1)).toBe(0);
  });
});
