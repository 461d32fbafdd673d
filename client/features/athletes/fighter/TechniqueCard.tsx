import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { arrowForward, constructOutline, removeCircleOutline, trophyOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { RatingStars } from '@/features/ratings/display/RatingStars';
import type { TechniqueEntry } from '../types';
import styles from './Fighter.module.css';

export type TechniqueKind = 'favorite' | 'needsWork' | 'notPreferred';

const KINDS: Record<TechniqueKind, { icon: string; color: string }> = {
  favorite: { icon: trophyOutline, color: 'var(--color-success)' },
  needsWork: { icon: constructOutline, color: 'var(--color-warning)' },
  notPreferred: { icon: removeCircleOutline, color: 'var(--color-textSecondary)' },
};

// The badge's tint and border: the kind's colour at alpha 0x12 and 0x40.
const tint = (color: string, alphaHex: number) => `color-mix(in srgb, ${color} ${((alphaHex / 255) * 100).toFixed(1)}%, transparent)`;

export const materialHref = (technique: Pick<TechniqueEntry, 'material_id' | 'academy_id'>) =>
  `/materials/${technique.material_id}?${new URLSearchParams({ academyId: String(technique.academy_id) })}`;

function Score({ label, value }: { label: string; value: number | null }) {
  return (
    <span className={styles.score}>
      {label}
      {value === null || value === undefined ? <span>-</span> : <RatingStars rating={value} size={14} halfStars label={`${label}: ${value}`} />}
    </span>
  );
}

export function TechniqueCard({ technique, kind, width }: { technique: TechniqueEntry; kind: TechniqueKind; width: number }) {
  const { t } = useTranslation('athletes');
  const navigate = useNavigate();
  const { icon, color } = KINDS[kind];
  return (
    <button type="button" className={styles.technique} style={{ width }} onClick={() => navigate(materialHref(technique))}>
      <span className={styles.badge} style={{ color, background: tint(color, 0x12), borderColor: tint(color, 0x40) }}>
        <Icon icon={icon} size={14} color={color} />
        {t(`fighter.badges.${kind}`)}
      </span>
      <span className={styles.techniqueTitle} title={technique.material_title}>
        {technique.material_title}
      </span>
      {technique.tags?.length ? (
        <span className={styles.tags}>
          {technique.tags.map((tag) => (
            <span key={tag} className={styles.tag}>
              {tag}
            </span>
          ))}
        </span>
      ) : null}
      <span className={styles.scores}>
        <Score label={t('fighter.relevance')} value={technique.relevance_score} />
        <Score label={t('fighter.understanding')} value={technique.understanding_score} />
        <Icon icon={arrowForward} size={18} className={styles.arrow} />
      </span>
    </button>
  );
}
