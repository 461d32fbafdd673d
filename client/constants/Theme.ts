import type { CSSProperties } from 'react';

export const BorderRadius = {
  none: 0,
  xs: 2,
  small: 8,
  medium: 12,
  card: 12,
  large: 16,
  xl: 20,
  full: 999,
  round: (size: number) => size / 2,
} as const;

/**
 * The bundled faces are registered one weight per family name, so a style
 * picks the face of its weight; the generic stacks stand in while they load.
 */
export const FontFaces = {
  text: { 400: 'Lexend_400Regular', 500: 'Lexend_500Medium', 600: 'Lexend_600SemiBold', 700: 'Lexend_700Bold' },
  display: { 600: 'BarlowCondensed_600SemiBold', 700: 'BarlowCondensed_700Bold', 800: 'BarlowCondensed_800ExtraBold' },
  mono: { 400: 'SpaceMono' },
} as const satisfies Record<string, Record<number, string>>;

const FALLBACK_STACK = {
  text: "system-ui, -apple-system, 'Segoe UI', sans-serif",
  display: "'Arial Narrow', system-ui, sans-serif",
  mono: 'ui-monospace, Menlo, monospace',
} as const;

export type FontFamilyName = keyof typeof FontFaces;

/** The face of the nearest available weight, then the fallbacks. */
export function fontStack(family: FontFamilyName, weight: number): string {
  const faces = FontFaces[family] as Record<number, string>;
  const weights = Object.keys(faces).map(Number);
  const nearest = weights.reduce((best, w) => (Math.abs(w - weight) < Math.abs(best - weight) ? w : best), weights[0]);
  return `'${faces[nearest]}', ${FALLBACK_STACK[family]}`;
}

export const FontWeight = {
  regular: 400,
  medium: 500,
  semiBold: 600,
  bold: 700,
  extraBold: 800,
} as const;

export type TextStyleName =
  | 'H1'
  | 'H2'
  | 'H3'
  | 'H4'
  | 'P1'
  | 'P1Medium'
  | 'P1Bold'
  | 'P2'
  | 'P2Bold'
  | 'P3'
  | 'P3Bold'
  | 'P4'
  | 'P4Bold'
  | 'Overline';

export interface TextStyle {
  family: FontFamilyName;
  weight: number;
  size: number;
  lineHeight: number;
  upperCase?: boolean;
  letterSpacing?: number;
  color: 'text' | 'textSecondary' | 'textMuted';
}

export const TypeScale: Record<TextStyleName, TextStyle> = {
  H1: { family: 'display', weight: 800, size: 30, lineHeight: 36, upperCase: true, letterSpacing: 1.5, color: 'text' },
  H2: { family: 'display', weight: 700, size: 28, lineHeight: 32, upperCase: true, letterSpacing: 1.2, color: 'text' },
  H3: { family: 'display', weight: 700, size: 22, lineHeight: 28, upperCase: true, letterSpacing: 1.0, color: 'text' },
  H4: { family: 'display', weight: 600, size: 18, lineHeight: 24, upperCase: true, letterSpacing: 0.8, color: 'text' },
  P1: { family: 'text', weight: 400, size: 18, lineHeight: 26, color: 'text' },
  P1Medium: { family: 'text', weight: 500, size: 18, lineHeight: 26, color: 'text' },
  P1Bold: { family: 'text', weight: 700, size: 18, lineHeight: 26, color: 'text' },
  P2: { family: 'text', weight: 400, size: 13, lineHeight: 20, color: 'text' },
  P2Bold: { family: 'text', weight: 500, size: 16, lineHeight: 24, color: 'text' },
  P3: { family: 'text', weight: 400, size: 14, lineHeight: 20, color: 'textSecondary' },
  P3Bold: { family: 'text', weight: 700, size: 14, lineHeight: 20, color: 'textSecondary' },
  P4: { family: 'text', weight: 400, size: 12, lineHeight: 18, color: 'textMuted' },
  P4Bold: { family: 'text', weight: 700, size: 12, lineHeight: 18, color: 'textMuted' },
  Overline: { family: 'display', weight: 600, size: 15, lineHeight: 16, upperCase: true, letterSpacing: 2.5, color: 'textSecondary' },
};

export function textStyleToCss(style: TextStyle): CSSProperties {
  return {
    fontFamily: fontStack(style.family, style.weight),
    fontWeight: style.weight,
    // Each face already carries its weight; synthetic bolding would thicken it twice.
    fontSynthesis: 'none',
    fontSize: style.size,
    lineHeight: `${style.lineHeight}px`,
    textTransform: style.upperCase ? 'uppercase' : undefined,
    letterSpacing: style.letterSpacing,
    color: `var(--color-${style.color})`,
  };
}

export interface SideNavigationDesign {
  panelBackground: string;
  panelBorder: string;
  itemText: string;
  secondaryText: string;
  activeItemBackground: string;
  hoveredItemBackground: string;
  panelPaddingHorizontal: number;
  panelPaddingBottom: number;
  itemRadius: number;
  itemPadding: number;
  itemSpacing: number;
  iconLabelGap: number;
  labelSize: number;
  labelWeight: number;
  iconSize: number;
  switcherLogoRadius: number;
}

/** Appends an alpha byte to a six-digit colour; other forms pass through untouched. */
export function withAlpha(colour: string, alphaHex: string): string {
  return /^#[0-9a-fA-F]{6}$/.test(colour) ? `${colour}${alphaHex}` : colour;
}

export function getSideNavigationDesign(isDark: boolean, primary: string): SideNavigationDesign {
  return {
    panelBackground: isDark ? '#111111' : '#ffffff',
    panelBorder: isDark ? '#262626' : '#e5e7eb',
    itemText: isDark ? '#e5e5e5' : '#111827',
    secondaryText: isDark ? '#737373' : '#9ca3af',
    activeItemBackground: withAlpha(primary, isDark ? '20' : '12'),
    hoveredItemBackground: isDark ? 'rgba(255,255,255,0.04)' : 'rgba(0,0,0,0.03)',
    panelPaddingHorizontal: 16,
    panelPaddingBottom: 24,
    itemRadius: 8,
    itemPadding: 10,
    itemSpacing: 4,
    iconLabelGap: 12,
    labelSize: 13,
    labelWeight: 400,
    iconSize: 18,
    switcherLogoRadius: 16,
  };
}
