import { act, render, renderHook, screen } from '@testing-library/react';
import { ThemeProvider } from './ThemeProvider';
import { useTheme } from './useTheme';
import { useThemeStore, THEME_MODE_KEY, THEME_VARIANT_KEY } from '@/stores/themeStore';
import { connectAcademyThemeSource, type AcademyThemeSource } from '@/hooks/theme/academyThemeVariant';

function fakeAcademySource(initial: Record<number, string>, activeId: number | null) {
  const listeners = new Set<() => void>();
  const state = { table: { ...initial }, activeId };
  const source: AcademyThemeSource = {
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    getActiveAcademyVariant: () => (state.activeId == null ? undefined : state.table[state.activeId]),
    setActiveAcademyVariant: (variant) => {
      if (state.activeId == null) return;
      state.table = { ...state.table, [state.activeId]: variant };
      listeners.forEach((l) => l());
    },
  };
  const switchTo = (id: number | null) => {
    state.activeId = id;
    listeners.forEach((l) => l());
  };
  return { source, state, switchTo };
}

function Probe() {
  const { themeVariant, themeMode, isDark } = useTheme();
  return <p>{`${themeVariant} ${themeMode} ${isDark ? 'dark' : 'light'}`}</p>;
}

const rootColour = (name: string) => document.documentElement.style.getPropertyValue(`--color-${name}`);

beforeEach(() => {
  localStorage.clear();
  useThemeStore.getState().hydrate();
  connectAcademyThemeSource(null);
});

afterEach(() => vi.restoreAllMocks());

describe('ThemeProvider', () => {
  it.each([
    ['an unknown stored mode keeps system', 'sepia', 'teal', 'teal system light'],
    ['a stored dark mode', 'dark', 'purple', 'purple dark dark'],
    ['an unknown stored variant draws deep blue', 'light', 'sunset', 'deepBlue light light'],
  ])('reads %s', (_name, mode, variant, expected) => {
    localStorage.setItem(THEME_MODE_KEY, mode);
    localStorage.setItem(THEME_VARIANT_KEY, variant);
    useThemeStore.getState().hydrate();
    render(<ThemeProvider><Probe /></ThemeProvider>);
    expect(screen.getByText(expected)).toBeInTheDocument();
    // The unknown key is drawn around, never overwritten.
    expect(localStorage.getItem(THEME_VARIANT_KEY)).toBe(variant);
  });

  it('sets the colours, colour scheme and theme attribute on the document root', () => {
    localStorage.setItem(THEME_MODE_KEY, 'dark');
    useThemeStore.getState().hydrate();
    render(<ThemeProvider><Probe /></ThemeProvider>);
    expect(rootColour('background')).toBe('#000000');
    expect(rootColour('primary')).toBe('#2872A1');
    expect(document.documentElement.getAttribute('data-theme')).toBe('dark');
    expect(document.documentElement.style.getPropertyValue('color-scheme')).toBe('dark');
  });

  it("follows the active academy's own variant and falls back to the global one", () => {
    const academies = fakeAcademySource({ 1: 'green' }, 1);
    connectAcademyThemeSource(academies.source);
    render(<ThemeProvider><Probe /></ThemeProvider>);
    expect(screen.getByText('green system light')).toBeInTheDocument();
    expect(rootColour('primary')).toBe('#10b981');

    act(() => academies.switchTo(2));
    expect(screen.getByText('deepBlue system light')).toBeInTheDocument();
    expect(rootColour('primary')).toBe('#2872A1');
  });

  it('stores a chosen variant globally and for the active academy', () => {
    const academies = fakeAcademySource({}, 7);
    connectAcademyThemeSource(academies.source);
    const { result } = renderHook(() => useTheme(), { wrapper: ThemeProvider });
    act(() => result.current.setThemeVariant('pink'));
    act(() => result.current.setThemeMode('dark'));
    expect(result.current.themeVariant).toBe('pink');
    expect(academies.state.table[7]).toBe('pink');
    expect(localStorage.getItem(THEME_VARIANT_KEY)).toBe('pink');
    expect(localStorage.getItem(THEME_MODE_KEY)).toBe('dark');
  });

  it('refuses to be used outside the provider', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => renderHook(() => useTheme())).toThrow('useTheme must be used within a ThemeProvider');
  });
});
