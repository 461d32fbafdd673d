import { useCallback, useLayoutEffect, useMemo, type ReactNode } from 'react';
import type { ThemeVariant } from '@/constants/Colors';
import { useThemeStore } from '@/stores/themeStore';
import { recordAcademyThemeVariant, useAcademyThemeVariant } from '@/hooks/theme/academyThemeVariant';
import { useSystemPrefersDark } from '@/hooks/theme/useSystemPrefersDark';
import { ThemeContext, type ThemeContextValue } from './ThemeContext';
import { applyThemeToDocument, resolveIsDark, resolveThemeColors, resolveThemeVariant } from './themeRules';

export function ThemeProvider({ children }: { children: ReactNode }) {
  const mode = useThemeStore((s) => s.mode);
  const globalVariant = useThemeStore((s) => s.globalVariant);
  const setMode = useThemeStore((s) => s.setMode);
  const setGlobalVariant = useThemeStore((s) => s.setGlobalVariant);
  const academyVariant = useAcademyThemeVariant();
  const systemPrefersDark = useSystemPrefersDark();

  const isDark = resolveIsDark(mode, systemPrefersDark);
  const themeVariant = resolveThemeVariant(academyVariant, globalVariant);
  const theme = resolveThemeColors(themeVariant, isDark);

  // Colours live on the document root so a change repaints every screen without re-mounting it.
  useLayoutEffect(() => {
    applyThemeToDocument(theme, isDark);
  }, [theme, isDark]);

  const setThemeVariant = useCallback(
    (variant: ThemeVariant) => {
      setGlobalVariant(variant);
      recordAcademyThemeVariant(variant);
    },
    [setGlobalVariant],
  );

  const value = useMemo<ThemeContextValue>(
    () => ({ theme, themeMode: mode, setThemeMode: setMode, themeVariant, setThemeVariant, isDark }),
    [theme, mode, setMode, themeVariant, setThemeVariant, isDark],
  );

  return <ThemeContext.Provider value={value}>{children}</ThemeContext.Provider>;
}
