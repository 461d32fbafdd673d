export { ThemeProvider } from './ThemeProvider';
export { useTheme, useThemeColor } from './useTheme';
export type { ThemeContextValue } from './ThemeContext';
