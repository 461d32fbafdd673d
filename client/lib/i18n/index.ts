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
    // The first-screen French tables are in memory, so t() works for them as
    // soon as this module is imported; the other tables are asked for now.
    initAsync: false,
    // React escapes on output; texts are never inserted as HTML.
    interpolation: { escapeValue: false },
    parseMissingKeyHandler: missingKeyText,
    returnedObjectHandler: (key: string) => missingKeyText(key),
    react: {
      // useTranslation(['owner', 'common']) looks an unprefixed key up in both, in order.
      nsMode: 'fallback',
      // Screens wait for their tables before they are drawn (screenTextsReady)
      // and other languages switch only once loaded; nothing suspends.
      useSuspense: false,
    },
  });

/**
 * Resolves once every table of the current language is in memory. Screens
 * are drawn only then (the route table waits for it), so a screen never shows
 * a key's path while its table is still on the way.
 */
export function screenTextsReady(): Promise<void> {
  return i18n.loadNamespaces([...NAMESPACES]);
}

export { SUPPORTED_LANGUAGES, DEFAULT_LANGUAGE, NAMESPACES, isSupportedLanguage } from './languages';
export type { Language, Namespace } from './languages';
export { MultilineText } from './MultilineText';
export default i18n;
