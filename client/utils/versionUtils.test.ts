import {
  compareVersions,
  extractSemanticVersion,
  isVersionGreaterOrEqual,
  isVersionLessThan,
  parseVersion,
} from './versionUtils';

describe('parseVersion', () => {
  it.each([
    ['three pieces', '1.2.3', { major: 1, minor: 2, patch: 3 }],
    ['a letter piece counts 0', '2.x.5', { major: 2, minor: 0, patch: 5 }],
    ['missing pieces count 0', '4', { major: 4, minor: 0, patch: 0 }],
    ['pieces after the third are ignored', '1.0.9.40', { major: 1, minor: 0, patch: 9 }],
    ['empty text', '', { major: 0, minor: 0, patch: 0 }],
    ['leading zeros are decimal', '08.010.007', { major: 8, minor: 10, patch: 7 }],
  ])('%s', (_name, text, expected) => {
    expect(parseVersion(text)).toEqual(expected);
  });

  it.each([
    ['missing', undefined],
    ['a number', 109],
    ['null', null],
  ])('refuses a version that is %s', (_name, value) => {
    expect(() => parseVersion(value as unknown as string)).toThrow(TypeError);
  });
});

describe('compareVersions', () => {
  it.each([
    ['two pieces equal three with patch 0', '1.2', '1.2.0', 0],
    ['numeric, not text, ordering', '1.0.9', '1.0.10', -1],
    ['major decides first', '2.0.0', '1.9.9', 1],
    ['minor before patch', '1.1.0', '1.0.99', 1],
    ['a build number does not count', '1.0.9.40', '1.0.9', 0],
  ])('%s', (_name, a, b, expected) => {
    expect(compareVersions(a, b)).toBe(expected);
    expect(compareVersions(b, a)).toBe(expected === 0 ? 0 : -expected);
  });
});

describe('predicates', () => {
  it.each([
    ['older', '1.0.9', '1.0.10', true, false],
    ['same', '1.0.9.40', '1.0.9', false, true],
    ['newer', '1.1.0', '1.0.10', false, true],
  ])('%s', (_name, a, b, less, greaterOrEqual) => {
    expect(isVersionLessThan(a, b)).toBe(less);
    expect(isVersionGreaterOrEqual(a, b)).toBe(greaterOrEqual);
  });

  it('reduces the client version to three numbers', () => {
    expect(extractSemanticVersion('1.0.9.40')).toBe('1.0.9');
    expect(extractSemanticVersion('3')).toBe('3.0.0');
  });
});
