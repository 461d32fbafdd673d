import { star, starHalf, starOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';

interface Props {
  /** 0 to 5. */
  rating: number;
  size?: number;
  /** Draw a half star where the rating reaches n − 0.5. */
  halfStars?: boolean;
  label?: string;
}

/** Star n (1–5) is full when rating ≥ n, half (when on) when rating ≥ n − 0.5, else empty. */
export function starKinds(rating: number, halfStars: boolean): ('full' | 'half' | 'empty')[] {
  return [1, 2, 3, 4, 5].map((n) => {
    if (rating >= n) return 'full';
    if (halfStars && rating >= n - 0.5) return 'half';
    return 'empty';
  });
}

const ICONS = { full: star, half: starHalf, empty: starOutline } as const;

export function RatingStars({ rating, size = 16, halfStars = false, label }: Props) {
  return (
    <span role={label ? 'img' : undefined} aria-label={label} style={{ display: 'inline-flex', gap: 2 }}>
      {starKinds(rating, halfStars).map((kind, i) => (
        <Icon
          key={i}
          icon={ICONS[kind]}
          size={size}
          color={kind === 'empty' ? 'var(--color-textSecondary)' : 'var(--color-warning)'}
        />
      ))}
    </span>
  );
}
