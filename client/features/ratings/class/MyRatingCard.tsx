import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { lockClosedOutline, star } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { RatingStars } from '../display/RatingStars';
import type { ClassMaterialContext } from '../embeds';
import { hasRating } from '../logic/myRating';
import { useMyRating } from '../queries';
import { RATING_CRITERIA } from '../types';
import styles from '../Ratings.module.css';

export const rateHref = (materialId: number, classId: number) => `/materials/${materialId}/rate?classId=${classId}`;

/** The caller's own rating of a class material, with the way to give or change it. */
export function MyRatingCard({ classId, materialId, attended }: ClassMaterialContext) {
  const { t } = useTranslation('ratings');
  const navigate = useNavigate();
  const mine = useMyRating(classId, materialId, attended);

  let body;
  if (!attended) {
    body = (
      <p className={styles.lock}>
        <Icon icon={lockClosedOutline} size={20} />
        {t('common.attendanceRequired')}
      </p>
    );
  } else if (mine.isPending) {
    body = <div className={styles.spinner} role="status" aria-label={t('common.loading')} />;
  } else if (hasRating(mine.data)) {
    const rated = RATING_CRITERIA.flatMap((type) => mine.data!.ratings.filter((row) => row.type === type && row.score > 0));
    body = (
      <>
        {rated.map((row) => (
          <div key={row.type} className={styles.row}>
            <span className={styles.rowLabel}>{t(`criteria.${row.type}`)}</span>
            <RatingStars rating={row.score} label={t('common.starsLabel', { value: row.score })} />
          </div>
        ))}
        {mine.data?.comment ? (
          <div>
            <p className={styles.strong}>{t('mine.comment')}</p>
            <p className={styles.comment}>{mine.data.comment}</p>
          </div>
        ) : null}
        <Button title={t('mine.edit')} variant="secondary" onClick={() => navigate(rateHref(materialId, classId))} />
      </>
    );
  } else {
    body = (
      <>
        <p className={styles.muted}>{t('mine.none')}</p>
        <Button title={t('mine.rate')} onClick={() => navigate(rateHref(materialId, classId))} />
      </>
    );
  }

  return (
    <section className={styles.card} data-testid="my-rating-card">
      <h2 className={styles.cardTitle}>
        <Icon icon={star} size={18} color="var(--color-warning)" />
        {t('mine.title')}
      </h2>
      {body}
    </section>
  );
}
