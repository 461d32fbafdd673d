import { useContext } from 'react';
import type { ColorName } from '@/constants/Colors';
import { ThemeContext, type ThemeContextValue } from './ThemeContext';

export function useTheme(): ThemeContextValue {
  const context = useContext(ThemeContext);
  if (!context) throw new Error('useTheme must be used within a ThemeProvider');
  return context;
}

export function useThemeColor(name: ColorName): string {
  return useTheme().theme[name];
}
