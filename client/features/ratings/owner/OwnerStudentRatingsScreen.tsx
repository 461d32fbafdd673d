import { useTranslation } from 'react-i18next';
import { useParams, useSearchParams } from 'react-router';
import { documentTextOutline, starOutline } from 'ionicons/icons';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { Icon } from '@/components/ui/Icon';
import { EmptyState } from '@/components/ui/list/ListStates';
import { RatingDisplay } from '../display/RatingDisplay';
import { RatingStars } from '../display/RatingStars';
import { formatDateTime } from '../display/dates';
import { mean, summaryCount, weightedAverage } from '../logic/aggregates';
import { idParam } from '../logic/promptRules';
import { useClassStudentsSummary, useStudentRatings } from '../queries';
import type { StudentClassRating } from '../types';
import styles from '../Ratings.module.css';

interface MaterialGroup {
  material_id: number;
  material_title: string;
  ratings: StudentClassRating[];
}

/** One student's ratings in one class, grouped by material in the order they came. */
export function groupByMaterial(rows: readonly StudentClassRating[]): MaterialGroup[] {
  const groups = new Map<number, MaterialGroup>();
  for (const row of rows) {
    let group = groups.get(row.material_id);
    if (!group) {
      group = { material_id: row.material_id, material_title: row.material_title, ratings: [] };
      groups.set(row.material_id, group);
    }
    group.ratings.push(row);
  }
  return [...groups.values()];
}

/** `/owner/ratings/students/{studentId}?classId=`: what one student rated in one class. */
export function OwnerStudentRatingsScreen() {
  const { t } = useTranslation('ratings');
  const studentId = idParam(useParams().studentId);
  const [params] = useSearchParams();
  const classId = idParam(params.get('classId'));
  const summary = useClassStudentsSummary(classId);
  const ratings = useStudentRatings(classId, studentId);

  const fallbackName = t('common.student', { id: studentId ?? '' });
  const mine = (Array.isArray(summary.data) ? summary.data : []).find((row) => row.student_id === studentId);
  const title = mine?.student_name || fallbackName;

  if (classId !== null && studentId !== null && (summary.isPending || ratings.isPending)) {
    return (
      <div className={styles.screen}>
        <DetailHeader title={fallbackName} />
        <div className={styles.state} role="status">
          <div className={styles.spinner} />
          <p className={styles.muted}>{t('owner.loadingRatings')}</p>
        </div>
      </div>
    );
  }

  const rows = Array.isArray(ratings.data) ? ratings.data : [];
  const materials = groupByMaterial(rows);
  const types = mine?.types ?? [];
  const average = types.length > 0 ? weightedAverage(types) : mean(rows.map((r) => r.score));
  const count = types.length > 0 ? summaryCount(mine!) : rows.length;

  return (
    <div className={styles.screen}>
      <DetailHeader title={title} />
      <div className={styles.body}>
        {mine ? (
          <section className={styles.card} data-testid="student-summary">
            <div className={styles.row}>
              <span className={styles.rowLabel}>{t('owner.average')}</span>
              <RatingDisplay average={average} size={16} />
            </div>
            <div className={styles.row}>
              <span className={styles.rowLabel}>{t('owner.ratings')}</span>
              <span className={styles.strong}>{count}</span>
            </div>
          </section>
        ) : null}
        {materials.length === 0 ? (
          <EmptyState title={t('owner.noStudentRatings')} message={t('owner.noStudentRatingsMessage')} icon={starOutline} />
        ) : (
          <>
            <h2 className={styles.cardTitle}>{t('owner.byMaterial', { count: materials.length })}</h2>
            {materials.map((group) => (
              <section key={group.material_id} className={styles.card}>
                <h3 className={styles.cardTitle}>
                  <Icon icon={documentTextOutline} size={18} />
                  {group.material_title}
                </h3>
                {group.ratings.map((r, i) => (
                  <div key={`${r.rating_type}-${i}`} className={styles.subItem}>
                    <div className={styles.row}>
                      <span className={styles.rowLabel}>{t(`criteria.${r.rating_type}`, { defaultValue: r.rating_type })}</span>
                      <RatingStars rating={r.score} label={t('common.starsLabel', { value: r.score })} />
                    </div>
                    {r.comment ? <p className={`${styles.comment} ${styles.italic}`}>{t('owner.quoted', { comment: r.comment })}</p> : null}
                    <p className={styles.muted}>{formatDateTime(r.created_at) ?? ''}</p>
                  </div>
                ))}
              </section>
            ))}
          </>
        )}
      </div>
    </div>
  );
}
