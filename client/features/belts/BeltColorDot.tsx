import type { CSSProperties } from 'react';
import { getBeltColorsForDisplay } from './catalogue';

export interface BeltColorDotProps {
  beltColor: string | null | undefined;
  size?: number;
  /** A thin outline, for belts as pale as the page (white). */
  outlined?: boolean;
  outlineColor?: string;
  label?: string;
  className?: string;
}

/** A round belt swatch; two-colour belts are split along a diagonal. */
export function BeltColorDot({ beltColor, size = 12, outlined, outlineColor, label, className }: BeltColorDotProps) {
  const colors = getBeltColorsForDisplay(beltColor);
  if (!colors) return null;
  const style: CSSProperties = {
    display: 'inline-block',
    flexShrink: 0,
    width: size,
    height: size,
    borderRadius: '50%',
    boxSizing: 'border-box',
    background: colors.secondary
      ? `linear-gradient(to right, ${colors.primary} 50%, ${colors.secondary} 50%)`
      : colors.primary,
    transform: colors.secondary ? 'rotate(45deg)' : undefined,
    border: outlined ? `1px solid ${outlineColor ?? 'currentColor'}` : undefined,
  };
  return (
    <span
      className={className}
      style={style}
      role={label ? 'img' : undefined}
      aria-label={label}
      aria-hidden={label ? undefined : true}
      data-belt={beltColor || undefined}
    />
  );
}
