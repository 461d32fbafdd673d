import { Colors, COLOR_NAMES, THEME_VARIANTS } from '@/constants/Colors';
import { parseStoredMode, resolveIsDark, resolveThemeVariant } from './themeRules';

describe('parseStoredMode', () => {
  it.each([
    ['light', 'light', 'light'],
    ['dark', 'dark', 'dark'],
    ['system', 'system', 'system'],
    ['an unknown word', 'auto', undefined],
    ['a different case', 'Dark', undefined],
    ['nothing stored', null, undefined],
  ])('%s', (_name, stored, expected) => {
    expect(parseStoredMode(stored)).toBe(expected);
  });
});

describe('resolveThemeVariant', () => {
  it.each([
    ['the global variant without an academy choice', undefined, 'purple', 'purple'],
    ['the academy choice over the global one', 'teal', 'purple', 'teal'],
    ['an empty academy choice as no choice', '', 'green', 'green'],
    ['an unknown global key as the default variant', undefined, 'sunset', 'deepBlue'],
    ['an unknown academy key as the default variant', 'sunset', 'purple', 'deepBlue'],
    ['nothing stored as the default variant', undefined, undefined, 'deepBlue'],
  ])('takes %s', (_name, academy, global, expected) => {
    expect(resolveThemeVariant(academy, global)).toBe(expected);
  });
});

describe('resolveIsDark', () => {
  it.each([
    ['light', false, false],
    ['light', true, false],
    ['dark', false, true],
    ['system', true, true],
    ['system', false, false],
  ] as const)('mode %s with system dark %s gives %s', (mode, systemDark, expected) => {
    expect(resolveIsDark(mode, systemDark)).toBe(expected);
  });
});

describe('palettes', () => {
  it('give every colour name in every variant and mode', () => {
    for (const variant of THEME_VARIANTS) {
      for (const mode of ['light', 'dark'] as const) {
        expect(Object.keys(Colors[variant][mode]).sort()).toEqual([...COLOR_NAMES].sort());
      }
    }
  });

  it('keep the side panel colours identical everywhere', () => {
    const sidebar = COLOR_NAMES.filter((name) => name.startsWith('sidebar'));
    for (const variant of THEME_VARIANTS) {
      for (const mode of ['light', 'dark'] as const) {
        for (const name of sidebar) expect(Colors[variant][mode][name]).toBe(Colors.default.light[name]);
      }
    }
  });

  it.each([
    ['deepBlue', 'light', 'primary', '#2872A1'],
    ['deepBlue', 'dark', 'surfaceContainerOpaque', '#151617'],
    ['orange', 'dark', 'primaryForeground', '#000000'],
    ['black', 'dark', 'successForeground', '#000000'],
    ['matwise', 'light', 'background', '#F5F5F5'],
    ['matwise', 'dark', 'background', '#000000'],
    ['red', 'light', 'error', '#dc2626'],
  ] as const)('%s %s %s is %s', (variant, mode, name, value) => {
    expect(Colors[variant][mode][name]).toBe(value);
  });
});
