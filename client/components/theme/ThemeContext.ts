import { createContext } from 'react';
import type { ThemeColors, ThemeMode, ThemeVariant } from '@/constants/Colors';

export interface ThemeContextValue {
  theme: ThemeColors;
  themeMode: ThemeMode;
  setThemeMode: (mode: ThemeMode) => void;
  themeVariant: ThemeVariant;
  setThemeVariant: (variant: ThemeVariant) => void;
  isDark: boolean;
}

export const ThemeContext = createContext<ThemeContextValue | null>(null);
