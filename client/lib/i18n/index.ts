// Placeholder until the localization module lands: i18next with no resources,
// so every text shows its key.
import i18n from 'i18next';
import { initReactI18next } from 'react-i18next';

void i18n.use(initReactI18next).init({
  lng: 'fr',
  resources: {},
  defaultNS: 'common',
  interpolation: { escapeValue: false },
});

export default i18n;
