import { useTranslation } from 'react-i18next';
import { starOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import type { ClassMaterialContext } from '../embeds';
import { hasRating } from '../logic/myRating';
import { showToRate } from '../logic/promptRules';
import { useMyRating } from '../queries';
import styles from '../Ratings.module.css';

/** "To rate" on a class material the student attended and has not rated yet. */
export function ToRateBadge({ classId, materialId, attended, isManager, classDate }: ClassMaterialContext & { classDate: string | null }) {
  const { t } = useTranslation('ratings');
  const mine = useMyRating(classId, materialId, attended && !isManager);
  const shown = showToRate({
    isManager,
    attended,
    myRatingLoaded: mine.isSuccess,
    hasRating: hasRating(mine.data),
    classDate,
  });
  if (!shown) return null;
  return (
    <span className={styles.badge} data-testid="to-rate-badge">
      <Icon icon={starOutline} size={12} />
      {t('badge.toRate')}
    </span>
  );
}
