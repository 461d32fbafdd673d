import i18n from '@/lib/i18n';
import { getApiLanguage, setApiLanguage } from '@/services/apiClient';
import {
  LANGUAGE_STORAGE_KEY,
  setLanguagePreference,
  useLanguageStore,
} from '@/stores/languageStore';

// Runs the start-up sequence again with this stored preference (none: null).
async function restart(preference: string | null) {
  // Resetting the store writes it back to storage, so this comes first.
  useLanguageStore.setState({ preference: 'system', currentLanguage: 'fr', isHydrated: false });
  localStorage.clear();
  if (preference !== null) {
    localStorage.setItem(LANGUAGE_STORAGE_KEY, JSON.stringify({ state: { preference }, version: 0 }));
  }
  await useLanguageStore.persist.rehydrate();
  await vi.waitFor(() => expect(useLanguageStore.getState().isHydrated).toBe(true));
}

beforeEach(async () => {
  // Let the start-up triggered by importing the store settle first.
  await vi.waitFor(() => expect(useLanguageStore.getState().isHydrated).toBe(true));
  localStorage.clear();
  setApiLanguage('fr');
  await i18n.changeLanguage('fr');
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('language start-up', () => {
  it.each([
    { name: 'no stored choice on an English-then-French system', store: null, locales: ['en-US', 'fr-FR'], language: 'en', save: 'Save' },
    { name: 'a stored "system" on a Brazilian system', store: 'system', locales: ['pt-BR'], language: 'pt-BR', save: 'Salvar' },
    { name: 'a stored Japanese choice', store: 'ja', locales: ['en-US'], language: 'ja', save: '保存' },
    { name: 'a stored code we have no texts for', store: 'xx', locales: ['en-US'], language: 'xx', save: 'buttons.save' },
  ])('starts from $name', async ({ store, locales, language, save }) => {
    vi.spyOn(navigator, 'languages', 'get').mockReturnValue(locales);
    await restart(store);
    expect(useLanguageStore.getState().currentLanguage).toBe(language);
    expect(i18n.t('common:buttons.save')).toBe(save);
    expect(getApiLanguage()).toBe(language);
    expect(document.documentElement.lang).toBe(language);
  });

  it('falls back to French when the storage cannot be read', async () => {
    vi.spyOn(navigator, 'languages', 'get').mockReturnValue(['en-US']);
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('storage denied');
    });
    await restart('en');
    expect(useLanguageStore.getState().currentLanguage).toBe('fr');
    expect(i18n.t('common:buttons.save')).toBe('Enregistrer');
    expect(getApiLanguage()).toBe('fr');
  });
});

describe('setLanguagePreference', () => {
  it('switches texts and requests at once and stores only the preference', async () => {
    vi.spyOn(navigator, 'languages', 'get').mockReturnValue(['en-US']);
    const switching = setLanguagePreference('system');
    expect(getApiLanguage()).toBe('en');
    await switching;
    expect(useLanguageStore.getState()).toMatchObject({ preference: 'system', currentLanguage: 'en' });
    expect(i18n.t('common:buttons.save')).toBe('Save');
    expect(JSON.parse(localStorage.getItem(LANGUAGE_STORAGE_KEY)!).state).toEqual({ preference: 'system' });
  });

  it('lets the last of two quick choices win', async () => {
    await Promise.all([setLanguagePreference('en'), setLanguagePreference('ja')]);
    expect(i18n.language).toBe('ja');
    expect(useLanguageStore.getState().currentLanguage).toBe('ja');
    expect(getApiLanguage()).toBe('ja');
  });
});
