// Display rules of the own profile tab, kept apart so they are tested without drawing it.
import type { ThemeMode } from '@/constants/Colors';
import { Config } from '@/constants/Config';

/**
 * The "Full name" row: "first last" with both names, the last name alone,
 * and null (shown as "not provided") with only a first name or none.
 */
export function fullNameText(first: string | null | undefined, last: string | null | undefined): string | null {
  const f = (first ?? '').trim();
  const l = (last ?? '').trim();
  if (f && l) return `${f} ${l}`;
  return l || null;
}

/** Whether the "Full name" row is shown at all. */
export function hasAnyName(first: string | null | undefined, last: string | null | undefined): boolean {
  return Boolean((first ?? '').trim() || (last ?? '').trim());
}

const THEME_CYCLE: Record<ThemeMode, ThemeMode> = { system: 'light', light: 'dark', dark: 'system' };

/** The theme swap button goes system → light → dark → system. */
export function nextThemeMode(mode: ThemeMode): ThemeMode {
  return THEME_CYCLE[mode] ?? 'system';
}

/** The message key of a known category; other values are shown as stored. */
export function categoryKey(category: string | null | undefined): string | null {
  const value = (category ?? '').trim().toLowerCase();
  if (value === 'professor') return 'tab.accountInfo.categories.professor';
  if (value === 'student') return 'tab.accountInfo.categories.student';
  return null;
}

/** Google Maps' web search for an address, where a browser or the desktop program opens it. */
export function mapsSearchUrl(address: string): string {
  return `${Config.mapsSearchUrl}/?api=1&query=${encodeURIComponent(address)}`;
}
