import type { CSSProperties, HTMLAttributes, ReactNode } from 'react';
import { TypeScale, textStyleToCss, type TextStyleName } from '@/constants/Theme';
import type { ColorName } from '@/constants/Colors';

export interface TextProps extends Omit<HTMLAttributes<HTMLElement>, 'color'> {
  children?: ReactNode;
  /** A theme colour name, else any CSS colour. */
  color?: ColorName | (string & {});
  /** Cut to one line with an ellipsis. */
  numberOfLines?: 1;
  style?: CSSProperties;
}

const HEADING_LEVEL: Partial<Record<TextStyleName, 1 | 2 | 3 | 4>> = { H1: 1, H2: 2, H3: 3, H4: 4 };

function colourValue(color: string): string {
  return /^[a-zA-Z]+$/.test(color) ? `var(--color-${color})` : color;
}

function makeText(name: TextStyleName) {
  const base = textStyleToCss(TypeScale[name]);
  const level = HEADING_LEVEL[name];
  function TextStyleComponent({ children, color, numberOfLines, style, ...rest }: TextProps) {
    const css: CSSProperties = {
      margin: 0,
      ...base,
      ...(color ? { color: colourValue(color) } : null),
      ...(numberOfLines === 1 ? { whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' } : null),
      ...style,
    };
    // Headings keep the heading role for assistive technology; body styles are plain text.
    if (level) {
      const Tag = `h${level}` as const;
      return <Tag style={css} {...rest}>{children}</Tag>;
    }
    return <p style={css} {...rest}>{children}</p>;
  }
  TextStyleComponent.displayName = name;
  return TextStyleComponent;
}

export const H1 = makeText('H1');
export const H2 = makeText('H2');
export const H3 = makeText('H3');
export const H4 = makeText('H4');
export const P1 = makeText('P1');
export const P1Medium = makeText('P1Medium');
export const P1Bold = makeText('P1Bold');
export const P2 = makeText('P2');
export const P2Bold = makeText('P2Bold');
export const P3 = makeText('P3');
export const P3Bold = makeText('P3Bold');
export const P4 = makeText('P4');
export const P4Bold = makeText('P4Bold');
export const Overline = makeText('Overline');
