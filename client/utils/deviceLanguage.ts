import { DEFAULT_LANGUAGE, isSupportedLanguage, type Language } from '@/lib/i18n/languages';

// The system's preferred locales, most wanted first; empty when the system
// cannot be asked.
export function getSystemLocales(): string[] {
  try {
    if (typeof navigator === 'undefined') return [];
    if (navigator.languages && navigator.languages.length > 0) return [...navigator.languages];
    return navigator.language ? [navigator.language] : [];
  } catch {
    return [];
  }
}

function normaliseTag(tag: string): { full: string; language: string } {
  const parts = tag.trim().replace(/_/g, '-').split('-');
  const language = parts[0].toLowerCase();
  const region = parts.length > 1 ? parts[parts.length - 1].toUpperCase() : '';
  return { full: region ? `${language}-${region}` : language, language };
}

export function getDeviceLanguage(locales: readonly string[] = getSystemLocales()): Language {
  for (const tag of locales) {
    if (!tag) continue;
    const { full, language } = normaliseTag(tag);
    if (isSupportedLanguage(full)) return full;
    if (isSupportedLanguage(language)) return language;
    // Portuguese of any region other than Brazil reads European Portuguese.
    if (language === 'pt') return 'pt-PT';
  }
  return DEFAULT_LANGUAGE;
}

// "system" follows the device; any other value is taken as it stands, even a
// code we have no texts for (its keys then show their paths).
export function resolveLanguagePreference(preference: string, locales?: readonly string[]): string {
  return preference === 'system' ? getDeviceLanguage(locales) : preference;
}
