import { render, renderHook, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useLanguagePreferenceLabel } from '@/hooks/language/useLanguageOptionLabels';
import i18n from '@/lib/i18n';
import { getApiLanguage } from '@/services/apiClient';
import { useLanguageStore } from '@/stores/languageStore';
import { LanguagePickerContent } from './LanguagePickerContent';
import { trackLanguageChanged } from './trackLanguageChanged';

vi.mock('./trackLanguageChanged', () => ({ trackLanguageChanged: vi.fn() }));

beforeEach(async () => {
  await vi.waitFor(() => expect(useLanguageStore.getState().isHydrated).toBe(true));
  vi.spyOn(navigator, 'languages', 'get').mockReturnValue(['en-US']);
  useLanguageStore.setState({ preference: 'fr', currentLanguage: 'fr' });
  await i18n.changeLanguage('fr');
  vi.mocked(trackLanguageChanged).mockClear();
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('LanguagePickerContent', () => {
  it('offers the four choices in order and marks the stored one', () => {
    render(<LanguagePickerContent />);
    const options = screen.getAllByRole('radio');
    expect(options.map((option) => option.textContent)).toEqual(['Système', 'Français', 'English', '日本語']);
    expect(options.map((option) => option.getAttribute('aria-checked'))).toEqual(['false', 'true', 'false', 'false']);
    expect(screen.getAllByTestId('language-check')).toHaveLength(1);
  });

  it.each([
    { choice: 'Système', preference: 'system', language: 'en', systemLabel: 'System' },
    { choice: '日本語', preference: 'ja', language: 'ja', systemLabel: 'システム' },
  ])('choosing $choice switches at once, reports it and closes', async ({ choice, preference, language, systemLabel }) => {
    const onClose = vi.fn();
    render(<LanguagePickerContent onClose={onClose} />);
    await userEvent.click(screen.getByRole('radio', { name: choice }));

    expect(useLanguageStore.getState()).toMatchObject({ preference, currentLanguage: language });
    expect(getApiLanguage()).toBe(language);
    expect(trackLanguageChanged).toHaveBeenCalledWith(preference);
    expect(onClose).toHaveBeenCalledTimes(1);
    // The texts on screen follow as soon as the language's tables are in.
    expect(await screen.findByRole('radio', { name: systemLabel })).toBeInTheDocument();
  });
});

describe('useLanguagePreferenceLabel', () => {
  it.each([
    { preference: 'system', expected: 'Système' },
    { preference: 'ja', expected: '日本語' },
    { preference: 'pt-BR', expected: 'pt-BR' },
  ])('names the preference $preference "$expected"', ({ preference, expected }) => {
    useLanguageStore.setState({ preference });
    const { result } = renderHook(() => useLanguagePreferenceLabel());
    expect(result.current).toBe(expected);
  });
});
