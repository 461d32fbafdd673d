import type { CSSProperties } from 'react';
import styles from './NavIcon.module.css';

// The icons draw their lines through classes that only the icon web component
// styles; used as a plain mask image they need the same rules inline.
const ICON_RULES =
  '<style>.ionicon{fill:black;stroke:black}.ionicon-fill-none{fill:none}.ionicon-stroke-width{stroke-width:32px}</style>';

const prepared = new Map<string, string>();

export function ionIconUrl(icon: string): string {
  let url = prepared.get(icon);
  if (!url) {
    url = icon.replace(/(<svg[^>]*>)/, `$1${ICON_RULES}`);
    prepared.set(icon, url);
  }
  return url;
}

interface NavIconProps {
  /** An SVG data address from `ionicons/icons`. */
  icon: string;
  size?: number;
  className?: string;
}

/** An ionicons glyph drawn in the current text colour. */
export function NavIcon({ icon, size = 24, className }: NavIconProps) {
  const url = `url("${ionIconUrl(icon)}")`;
  const style: CSSProperties = { width: size, height: size, maskImage: url, WebkitMaskImage: url };
  return <span aria-hidden="true" className={className ? `${styles.icon} ${className}` : styles.icon} style={style} />;
}
