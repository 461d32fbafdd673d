import {
  Colors,
  COLOR_NAMES,
  DEFAULT_THEME_VARIANT,
  isThemeVariant,
  type ThemeColors,
  type ThemeMode,
  type ThemeVariant,
} from '@/constants/Colors';

const MODES: readonly ThemeMode[] = ['light', 'dark', 'system'];

/** A stored mode is trusted only when it is one we know; anything else leaves the default. */
export function parseStoredMode(raw: string | null | undefined): ThemeMode | undefined {
  return MODES.includes(raw as ThemeMode) ? (raw as ThemeMode) : undefined;
}

/**
 * The academy's own choice wins over the global one; a key we do not know
 * (an older build's variant, a typo in storage) draws with the default variant
 * while the stored value itself is left alone.
 */
export function resolveThemeVariant(academyVariant: string | undefined, globalVariant: string | undefined): ThemeVariant {
  const chosen = academyVariant ? academyVariant : globalVariant;
  return isThemeVariant(chosen) ? chosen : DEFAULT_THEME_VARIANT;
}

export function resolveIsDark(mode: ThemeMode, systemPrefersDark: boolean): boolean {
  return mode === 'dark' || (mode === 'system' && systemPrefersDark);
}

export function resolveThemeColors(variant: ThemeVariant, isDark: boolean): ThemeColors {
  return Colors[variant][isDark ? 'dark' : 'light'];
}

export function cssVariableName(name: string): string {
  return `--color-${name}`;
}

export function applyThemeToDocument(colors: ThemeColors, isDark: boolean, root: HTMLElement = document.documentElement): void {
  for (const name of COLOR_NAMES) root.style.setProperty(cssVariableName(name), colors[name]);
  root.style.setProperty('color-scheme', isDark ? 'dark' : 'light');
  root.setAttribute('data-theme', isDark ? 'dark' : 'light');
}
