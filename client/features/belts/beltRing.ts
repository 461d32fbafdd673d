import { getBeltColorsForDisplay, type BeltDisplayColors } from './catalogue';

export type AvatarSize = 'small' | 'medium' | 'large' | number;

const NAMED_SIZES = { small: 50, medium: 80, large: 120 } as const;

export function avatarPixels(size: AvatarSize): number {
  return typeof size === 'number' ? size : NAMED_SIZES[size];
}

export interface DegreeBars {
  count: number;
  width: number;
  height: number;
  gap: number;
}

export interface BeltRing {
  width: number;
  colors: BeltDisplayColors;
  /** A CSS box-shadow, when the belt would vanish into the background. */
  glow?: string;
  degreeBars?: DegreeBars;
}

// White belts disappear on a light page and black ones on a dark page.
const isLightBelt = (code: string) => code.includes('White') || code === 'Coral8';
const isDarkBelt = (code: string) => code.includes('Black') || code === 'Coral7';

const GLOW_ON_DARK = '0px 0px 4px 1px #FFFFFF40';
const GLOW_ON_LIGHT = '0px 0px 4px 1px #00000040';

/** How the belt ring of an avatar is drawn; none without a belt. */
export function beltRing(code: string | null | undefined, sizePx: number, isDark: boolean): BeltRing | undefined {
  const colors = getBeltColorsForDisplay(code);
  if (!code || !colors) return undefined;
  const ring: BeltRing = { width: Math.max(2, Math.round(0.06 * sizePx)), colors };
  if (!isDark && isLightBelt(code)) ring.glow = GLOW_ON_LIGHT;
  if (isDark && isDarkBelt(code)) ring.glow = GLOW_ON_DARK;
  // Black1 … Black6: the degree is the last character.
  if (code.length === 6 && code.startsWith('Black')) {
    const count = Number.parseInt(code[5], 10);
    if (count > 0) {
      ring.degreeBars = {
        count,
        width: Math.max(2, Math.round(0.04 * sizePx)),
        height: Math.max(4, Math.round(0.12 * sizePx)),
        gap: Math.max(1, Math.round(0.02 * sizePx)),
      };
    }
  }
  return ring;
}
