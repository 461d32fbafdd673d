import { readReleaseNotes } from './releaseNotes';

describe('readReleaseNotes', () => {
  it.each([
    ['a missing resource (its key comes back as text)', 'changelogScreen.versions'],
    ['an object instead of a list', { version: '1.0.9' }],
    ['nothing', undefined],
  ])('reads %s as no versions', (_name, value) => {
    expect(readReleaseNotes(value)).toEqual([]);
  });

  it('keeps the order and contents of a well-formed list', () => {
    const versions = [
      { version: '1.0.9', date: 'March 12, 2025', changes: [{ type: 'Fixes', icon: 'bug', items: ['One', 'Two'] }] },
      { version: '1.0.8', date: 'January 5, 2025', changes: [] },
    ];
    expect(readReleaseNotes(versions)).toEqual(versions);
  });

  it('skips malformed entries instead of failing', () => {
    expect(
      readReleaseNotes([
        'not a version',
        { version: '1.0.9', date: 3, changes: [null, { type: 'Fixes', items: ['Kept', 7] }] },
        { version: '1.0.8', changes: 'none' },
      ]),
    ).toEqual([
      { version: '1.0.9', date: '', changes: [{ type: 'Fixes', icon: undefined, items: ['Kept'] }] },
      { version: '1.0.8', date: '', changes: [] },
    ]);
  });
});
