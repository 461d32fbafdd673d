export interface ParsedVersion {
  major: number;
  minor: number;
  patch: number;
}

function piece(text: string | undefined): number {
  if (text === undefined) return 0;
  const value = Number.parseInt(text, 10);
  return Number.isNaN(value) ? 0 : value;
}

/**
 * Reads "major.minor.patch"; a piece that is not a number or is missing counts
 * 0 and pieces after the third (the build number of "1.0.9.40") are ignored.
 * Anything but text throws: a configuration record without its version field
 * must fail the comparison rather than pass as "0.0.0".
 */
export function parseVersion(text: string): ParsedVersion {
  if (typeof text !== 'string') throw new TypeError(`A version must be text, got ${typeof text}`);
  const [major, minor, patch] = text.split('.');
  return { major: piece(major), minor: piece(minor), patch: piece(patch) };
}

export function compareVersions(a: string, b: string): -1 | 0 | 1 {
  const left = parseVersion(a);
  const right = parseVersion(b);
  for (const part of ['major', 'minor', 'patch'] as const) {
    if (left[part] < right[part]) return -1;
    if (left[part] > right[part]) return 1;
  }
  return 0;
}

export function extractSemanticVersion(text: string): string {
  const { major, minor, patch } = parseVersion(text);
  return `${major}.${minor}.${patch}`;
}

export function isVersionLessThan(a: string, b: string): boolean {
  return compareVersions(a, b) === -1;
}

export function isVersionGreaterOrEqual(a: string, b: string): boolean {
  return compareVersions(a, b) >= 0;
}
