import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { chevronForward, statsChartOutline } from 'ionicons/icons';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { Icon } from '@/components/ui/Icon';
import { EmptyState } from '@/components/ui/list/ListStates';
import { useClass } from '@/features/classes/queries';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { RatingDisplay } from '../display/RatingDisplay';
import { formatDate } from '../display/dates';
import { summaryCount, weightedAverage } from '../logic/aggregates';
import { idParam } from '../logic/promptRules';
import { useClassRatingAverage, useClassStudentsSummary } from '../queries';
import { classDateOf } from './ratedClass';
import styles from '../Ratings.module.css';

/** `/owner/ratings/{classId}`: one class's ratings, per student. */
export function OwnerClassRatingsScreen() {
  const { t } = useTranslation('ratings');
  const navigate = useNavigate();
  const classId = idParam(useParams().classId);
  const academyId = useActiveAcademyId();
  const cls = useClass(academyId, classId);
  const average = useClassRatingAverage(classId);
  const summary = useClassStudentsSummary(classId);

  if (classId !== null && (cls.isPending || average.isPending || summary.isPending)) {
    return (
      <div className={styles.screen}>
        <DetailHeader title={t('owner.classFallback')} />
        <div className={styles.state} role="status">
          <div className={styles.spinner} />
          <p className={styles.muted}>{t('owner.loadingStats')}</p>
        </div>
      </div>
    );
  }
  if (classId === null || !cls.data) {
    return (
      <div className={styles.screen}>
        <DetailHeader title={t('common.error')} />
        <div className={styles.state} role="alert">
          <p className={styles.stateTitle}>{t('owner.classNotFound')}</p>
        </div>
      </div>
    );
  }

  const count = average.data?.count ?? 0;
  const students = Array.isArray(summary.data) ? summary.data : [];
  return (
    <div className={styles.screen}>
      <DetailHeader title={cls.data.title || t('owner.classFallback')} />
      <div className={styles.body}>
        <section className={styles.card}>
          <p className={styles.strong}>{formatDate(classDateOf(cls.data), 'EEEE d MMMM yyyy') ?? t('common.unknownDate')}</p>
          {cls.data.description ? <p className={styles.comment}>{cls.data.description}</p> : null}
        </section>
        {count > 0 ? (
          <>
            <section className={styles.card} data-testid="class-rating-stats">
              <h2 className={styles.cardTitle}>
                <Icon icon={statsChartOutline} size={18} />
                {t('owner.statsTitle')}
              </h2>
              <div className={styles.row}>
                <RatingDisplay average={average.data?.average ?? 0} size={18} />
                <span className={styles.muted}>{t('common.ratingCountParens', { count })}</span>
              </div>
            </section>
            <section className={styles.card}>
              <h2 className={styles.cardTitle}>{t('owner.byStudent', { count: students.length })}</h2>
              <ul className={styles.list}>
                {students.map((row) => (
                  <li key={row.student_id}>
                    <button
                      type="button"
                      className={`${styles.expandable} ${styles.rowButton}`}
                      onClick={() => navigate(`/owner/ratings/students/${row.student_id}?classId=${classId}`)}
                    >
                      <span className={styles.rowMain}>
                        <span className={styles.rowTitle}>{row.student_name || t('common.student', { id: row.student_id })}</span>
                        <span className={styles.muted}>{t('common.ratingCount', { count: summaryCount(row) })}</span>
                      </span>
                      <RatingDisplay average={weightedAverage(row.types ?? [])} size={12} />
                      <Icon icon={chevronForward} size={16} color="var(--color-textSecondary)" />
                    </button>
                  </li>
                ))}
              </ul>
            </section>
          </>
        ) : (
          <EmptyState title={t('owner.noClassRatings')} message={t('owner.noClassRatingsMessage')} icon={statsChartOutline} />
        )}
      </div>
    </div>
  );
}
