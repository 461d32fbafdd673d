import type { CSSProperties } from 'react';

// Outline icons rely on the icon set's stylesheet for "no fill, 32px stroke";
// drawn as a CSS mask that sheet is absent, so the rules are written into each SVG.
const OUTLINE_RULES =
  "<style>.ionicon{fill:black;stroke:black}.ionicon-fill-none{fill:none}.ionicon-stroke-width{stroke-width:32px}</style>";

const prepared = new Map<string, string>();

function maskFor(icon: string): string {
  let url = prepared.get(icon);
  if (!url) {
    const comma = icon.indexOf(',');
    const svg = decodeURIComponent(icon.slice(comma + 1)).replace(/<svg([^>]*)>/, `<svg$1>${OUTLINE_RULES}`);
    url = `url("data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}")`;
    prepared.set(icon, url);
  }
  return url;
}

export interface IconProps {
  /** An icon from `ionicons/icons`. */
  icon: string;
  size?: number;
  /** Any CSS colour; follows the surrounding text colour by default. */
  color?: string;
  className?: string;
  style?: CSSProperties;
  label?: string;
}

export function Icon({ icon, size = 24, color = 'currentColor', className, style, label }: IconProps) {
  const mask = maskFor(icon);
  return (
    <span
      className={className}
      role={label ? 'img' : undefined}
      aria-label={label}
      aria-hidden={label ? undefined : true}
      style={{
        display: 'inline-block',
        flexShrink: 0,
        width: size,
        height: size,
        backgroundColor: color,
        WebkitMaskImage: mask,
        maskImage: mask,
        WebkitMaskRepeat: 'no-repeat',
        maskRepeat: 'no-repeat',
        WebkitMaskSize: 'contain',
        maskSize: 'contain',
        WebkitMaskPosition: 'center',
        maskPosition: 'center',
        ...style,
      }}
    />
  );
}
