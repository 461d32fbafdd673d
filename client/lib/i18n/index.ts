import i18n from 'i18next';
import { initReactI18next } from 'react-i18next';
import { DEFAULT_LANGUAGE, NAMESPACES } from './languages';
import { frenchResources, lazyLocaleBackend } from './resources';

// A key the current language lacks shows its path without the namespace
// ("buttons.save"): no other language stands in for it and nothing is logged.
export function missingKeyText(key: string): string {
  return key;
}

void i18n
  .use(lazyLocaleBackend)
  .use(initReactI18next)
  .init({
    lng: DEFAULT_LANGUAGE,
    fallbackLng: false,
    // "pt-BR" must not also look in a "pt" table.
    load: 'currentOnly',
    ns: [...NAMESPACES],
    defaultNS: 'common',
    resources: { [DEFAULT_LANGUAGE]: frenchResources },
    partialBundledLanguages: true,
    // French is in memory, so t() works as soon as this module is imported.
    initAsync: false,
    // React escapes on output; texts are never inserted as HTML.
    interpolation: { escapeValue: false },
    parseMissingKeyHandler: missingKeyText,
    returnedObjectHandler: (key: string) => missingKeyText(key),
    react: {
      // useTranslation(['owner', 'common']) looks an unprefixed key up in both, in order.
      nsMode: 'fallback',
      // French never suspends and other languages switch only once loaded;
      // there is no Suspense boundary to rely on.
      useSuspense: false,
    },
  });

export { SUPPORTED_LANGUAGES, DEFAULT_LANGUAGE, NAMESPACES, isSupportedLanguage } from './languages';
export type { Language, Namespace } from './languages';
export { MultilineText } from './MultilineText';
export default i18n;
