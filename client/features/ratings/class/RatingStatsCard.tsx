import { useTranslation } from 'react-i18next';
import { statsChartOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { useIsManager } from '@/features/profile/useRoles';
import { RatingStars } from '../display/RatingStars';
import { useMaterialClassStats } from '../queries';
import styles from '../Ratings.module.css';

/** How a class rated one of its materials; for the academy's managers. */
export function RatingStatsCard({ classId, materialId }: { classId: number; materialId: number }) {
  const { t } = useTranslation('ratings');
  const isManager = useIsManager();
  const stats = useMaterialClassStats(classId, materialId, isManager);
  if (!isManager) return null;

  let body;
  if (stats.isPending) body = <div className={styles.spinner} role="status" aria-label={t('common.loading')} />;
  else if (!stats.data || !(stats.data.total_ratings > 0)) body = <p className={styles.muted}>{t('common.noRatings')}</p>;
  else {
    const { average_score, total_ratings, ratings_by_type } = stats.data;
    body = (
      <>
        <p className={styles.muted}>{t('stats.overall')}</p>
        <div className={styles.row}>
          <span className={styles.big}>{t('stats.outOfFive', { value: average_score.toFixed(1) })}</span>
          <RatingStars rating={average_score} halfStars size={20} />
        </div>
        <p className={styles.muted}>{t('common.ratingCount', { count: total_ratings })}</p>
        <h3 className={styles.subTitle}>{t('stats.byCriterion')}</h3>
        {(ratings_by_type ?? []).map((row) => (
          <div key={row.type} className={styles.row}>
            <span className={styles.rowLabel}>
              {t(`criteria.${row.type}`, { defaultValue: row.type })}{' '}
              <span className={styles.muted}>{t('common.ratingCountParens', { count: row.count })}</span>
            </span>
            <span className={styles.row}>
              <span className={styles.strong}>{row.average.toFixed(1)}</span>
              <RatingStars rating={row.average} halfStars />
            </span>
          </div>
        ))}
      </>
    );
  }

  return (
    <section className={styles.card} data-testid="rating-stats-card">
      <h2 className={styles.cardTitle}>
        <Icon icon={statsChartOutline} size={18} />
        {t('stats.title')}
      </h2>
      {body}
    </section>
  );
}
