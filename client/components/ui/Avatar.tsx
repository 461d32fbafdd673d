import { useState, type CSSProperties } from 'react';
import { person } from 'ionicons/icons';
import { avatarPixels, beltRing, type AvatarSize } from '@/features/belts/beltRing';
import { useTheme } from '@/components/theme/useTheme';
import { Icon } from './Icon';
import styles from './Avatar.module.css';

export type { AvatarSize };

export interface AvatarProps {
  /** small 50, medium 80, large 120, or a size in pixels. */
  size?: AvatarSize;
  photoUrl?: string | null;
  /** A belt code; the ring is drawn in its colours. */
  beltColor?: string | null;
  /** The person's name, for assistive technology. */
  label?: string;
  className?: string;
}

const FACE_ON_DARK = '#2C2C2E';
const FACE_ON_LIGHT = '#E5E5EA';
const SYMBOL_COLOR = '#8E8E93';

/** A round portrait (or a person symbol) framed by the person's belt. */
export function Avatar({ size = 'medium', photoUrl, beltColor, label, className }: AvatarProps) {
  const { isDark } = useTheme();
  const [failedUrl, setFailedUrl] = useState<string | null>(null);
  const px = avatarPixels(size);
  const ring = beltRing(beltColor, px, isDark);
  const showPhoto = !!photoUrl && failedUrl !== photoUrl;

  // Primary on the left and top quarters, secondary on the right and bottom.
  const ringStyle: CSSProperties | undefined = ring && {
    borderWidth: ring.width,
    borderTopColor: ring.colors.primary,
    borderLeftColor: ring.colors.primary,
    borderRightColor: ring.colors.secondary ?? ring.colors.primary,
    borderBottomColor: ring.colors.secondary ?? ring.colors.primary,
    boxShadow: ring.glow,
  };
  const bars = ring?.degreeBars;

  return (
    <span
      className={[styles.avatar, className].filter(Boolean).join(' ')}
      style={{ width: px, height: px }}
      role={label ? 'img' : undefined}
      aria-label={label}
      aria-hidden={label ? undefined : true}
      data-belt={beltColor || undefined}
    >
      <span className={styles.face} style={{ backgroundColor: isDark ? FACE_ON_DARK : FACE_ON_LIGHT }}>
        {showPhoto ? (
          <img className={styles.photo} src={photoUrl} alt="" draggable={false} onError={() => setFailedUrl(photoUrl)} />
        ) : (
          <Icon icon={person} size={Math.round(px / 2)} color={SYMBOL_COLOR} />
        )}
      </span>
      {ringStyle ? <span className={styles.ring} style={ringStyle} data-testid="belt-ring" /> : null}
      {bars ? (
        <span
          className={styles.bars}
          style={{ bottom: -0.7 * bars.height, gap: bars.gap }}
          data-testid="degree-bars"
        >
          {Array.from({ length: bars.count }, (_, index) => (
            <span key={index} className={styles.bar} style={{ width: bars.width, height: bars.height }} />
          ))}
        </span>
      ) : null}
    </span>
  );
}
