import { useTranslation } from 'react-i18next';
import { useLanguagePreference } from '@/stores/languageStore';

// The choices the language picker offers; the other languages are reached
// only through "system".
export const LANGUAGE_OPTIONS = ['system', 'fr', 'en', 'ja'] as const;
export type LanguageOption = (typeof LANGUAGE_OPTIONS)[number];

export function isLanguageOption(value: string): value is LanguageOption {
  return (LANGUAGE_OPTIONS as readonly string[]).includes(value);
}

export function useLanguageOptionLabels(): Record<LanguageOption, string> {
  const { t } = useTranslation('profile');
  return {
    system: t('settings.language.system'),
    fr: t('settings.language.fr'),
    en: t('settings.language.en'),
    ja: t('settings.language.ja'),
  };
}

// The name of the stored preference, as the settings row shows it; a code the
// picker does not offer (set by an older build) shows as it is stored.
export function useLanguagePreferenceLabel(): string {
  const labels = useLanguageOptionLabels();
  const preference = useLanguagePreference();
  return isLanguageOption(preference) ? labels[preference] : preference;
}
