// The belt codes and their colours. Grades from the server carry their own
// colours; this table serves before any grade list is at hand and for codes
// stored on user records (`beltColor`).

/** Every belt code the client knows without the server, in rank order. */
export const BELT_COLORS = [
  'White',
  'WhiteYellow',
  'GrayWhite',
  'Gray',
  'GrayBlack',
  'YellowWhite',
  'Yellow',
  'YellowOrange',
  'YellowBlack',
  'OrangeWhite',
  'Orange',
  'OrangeGreen',
  'OrangeBlack',
  'GreenWhite',
  'Green',
  'GreenBlue',
  'GreenBlack',
  'Blue',
  'BlueBrown',
  'Purple',
  'Brown',
  'Black',
  'Black1',
  'Black2',
  'Black3',
  'Black4',
  'Black5',
  'Black6',
  'Coral6',
  'Coral7',
  'Coral8',
  'Red9',
  'Red10',
] as const;

export type BeltCode = (typeof BELT_COLORS)[number];

const BLACK = '#171717';
const WHITE = '#FFFFFF';
const RED = '#DC2626';

/** One colour per code; for two-colour belts, see BELT_TWO_COLORS. */
export const BELT_COLOR_HEX: Readonly<Record<string, string>> = {
  White: WHITE,
  GrayWhite: '#D1D5DB',
  Gray: '#9CA3AF',
  GrayBlack: '#6B7280',
  YellowWhite: '#FEF08A',
  Yellow: '#FACC15',
  YellowBlack: '#CA8A04',
  OrangeWhite: '#FDBA74',
  Orange: '#F97316',
  OrangeBlack: '#C2410C',
  GreenWhite: '#86EFAC',
  Green: '#22C55E',
  GreenBlack: '#166534',
  Blue: '#3B82F6',
  Purple: '#A855F7',
  Brown: '#92400E',
  Black: BLACK,
  Black1: BLACK,
  Black2: BLACK,
  Black3: BLACK,
  Black4: BLACK,
  Black5: BLACK,
  Black6: BLACK,
  Coral6: RED,
  Coral7: RED,
  Coral8: RED,
  Red: RED,
  Red9: RED,
  Red10: RED,
};

export interface BeltDisplayColors {
  primary: string;
  secondary?: string;
}

/** Belts drawn in two colours; these win over BELT_COLOR_HEX when drawing. */
export const BELT_TWO_COLORS: Readonly<Record<string, Required<BeltDisplayColors>>> = {
  WhiteYellow: { primary: WHITE, secondary: '#FACC15' },
  YellowOrange: { primary: '#FACC15', secondary: '#F97316' },
  OrangeGreen: { primary: '#F97316', secondary: '#22C55E' },
  GreenBlue: { primary: '#22C55E', secondary: '#3B82F6' },
  BlueBrown: { primary: '#3B82F6', secondary: '#92400E' },
  GrayWhite: { primary: '#9CA3AF', secondary: WHITE },
  GrayBlack: { primary: '#9CA3AF', secondary: BLACK },
  YellowWhite: { primary: '#FACC15', secondary: WHITE },
  YellowBlack: { primary: '#FACC15', secondary: BLACK },
  OrangeWhite: { primary: '#F97316', secondary: WHITE },
  OrangeBlack: { primary: '#F97316', secondary: BLACK },
  GreenWhite: { primary: '#22C55E', secondary: WHITE },
  GreenBlack: { primary: '#22C55E', secondary: BLACK },
  Coral6: { primary: RED, secondary: WHITE },
  Coral7: { primary: RED, secondary: BLACK },
  Coral8: { primary: RED, secondary: WHITE },
};

const has = (table: object, code: string) => Object.prototype.hasOwnProperty.call(table, code);

export function isCatalogueCode(code: string): code is BeltCode {
  return (BELT_COLORS as readonly string[]).includes(code);
}

/** The one-colour value of a code; undefined for an empty or unknown code. */
export function getBeltColorHex(code: string | null | undefined): string | undefined {
  if (!code || !has(BELT_COLOR_HEX, code)) return undefined;
  return BELT_COLOR_HEX[code];
}

/**
 * The colours a belt is drawn in. A code in neither table is taken as a colour
 * itself, so a server code such as "#FF00FF" or "teal" still draws.
 */
export function getBeltColorsForDisplay(code: string | null | undefined): BeltDisplayColors | undefined {
  if (!code) return undefined;
  if (has(BELT_TWO_COLORS, code)) return { ...BELT_TWO_COLORS[code] };
  if (has(BELT_COLOR_HEX, code)) return { primary: BELT_COLOR_HEX[code] };
  return { primary: code };
}
