import { star, starHalf, starOutline } from 'ionicons/icons';
import { useTranslation } from 'react-i18next';
import { Icon } from '@/components/ui/Icon';

/** The colour of an average: success from 4, warning from 3, error below. */
export function ratingColor(average: number): string {
  if (average >= 4) return 'var(--color-success)';
  if (average >= 3) return 'var(--color-warning)';
  return 'var(--color-error)';
}

/** ⌊average⌋ full stars, a half star when the fraction reaches 0.5, the rest empty. */
export function displayStars(average: number): ('full' | 'half' | 'empty')[] {
  const value = Math.max(0, Math.min(5, average));
  const full = Math.floor(value);
  const half = value - full >= 0.5 ? 1 : 0;
  return [...Array(5)].map((_, i) => (i < full ? 'full' : i < full + half ? 'half' : 'empty'));
}

const ICONS = { full: star, half: starHalf, empty: starOutline } as const;

/** An average with one decimal and five stars, coloured by how good it is. */
export function RatingDisplay({ average, size = 14 }: { average: number; size?: number }) {
  const { t } = useTranslation('ratings');
  const colour = ratingColor(average);
  const value = average.toFixed(1);
  return (
    <span
      role="img"
      aria-label={t('common.starsLabel', { value })}
      style={{ display: 'inline-flex', alignItems: 'center', gap: 6, color: colour, fontWeight: 700 }}
    >
      <span>{value}</span>
      <span style={{ display: 'inline-flex', gap: 1 }} aria-hidden>
        {displayStars(average).map((kind, i) => (
          <Icon key={i} icon={ICONS[kind]} size={size} color={kind === 'empty' ? 'var(--color-textSecondary)' : colour} />
        ))}
      </span>
    </span>
  );
}
