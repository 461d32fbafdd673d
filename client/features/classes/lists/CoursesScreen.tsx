import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { calendarOutline } from 'ionicons/icons';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { EmptyState } from '@/components/ui/list/ListStates';
import { ListView } from '@/components/ui/list/ListView';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useProfileStore } from '@/stores/profileStore';
import { formatLocaleDateLong } from '@/utils/dateLocale';
import { useAcademyClasses } from '../queries';
import { ClassCard } from './ClassCard';
import { coursesPeriod, groupByDay, type CourseDay } from './courseDays';
import styles from './Lists.module.css';

/** Enough for two busy weeks; the server pages at 100 by default. */
const PER_PAGE = 500;

/** "My Classes": the active academy's classes of the coming two weeks, by day. */
export function CoursesScreen() {
  const { t, i18n } = useTranslation(['classes', 'common']);
  const academyId = useActiveAcademyId();
  const userId = useProfileStore((state) => state.user?.id ?? null);
  // One period per visit: a screen left open past midnight keeps its days.
  const today = useMemo(() => new Date(), []);
  const period = useMemo(() => coursesPeriod(today), [today]);
  const query = useAcademyClasses(academyId, { ...period, perPage: PER_PAGE });
  const days = useMemo(() => (query.data ? groupByDay(query.data, today) : undefined), [query.data, today]);

  return (
    <div className={styles.screen}>
      <DetailHeader title={t('courses.title')} />
      <div className={styles.body}>
        {academyId === null ? (
          <EmptyState title={t('courses.noAcademyTitle')} message={t('courses.noAcademyMessage')} icon={calendarOutline} />
        ) : (
          <ListView<CourseDay>
            items={days}
            error={query.isError ? query.error : undefined}
            onRetry={() => void query.refetch()}
            empty={{ title: t('courses.emptyTitle'), message: t('courses.emptyMessage'), icon: calendarOutline }}
            keyOf={(day) => day.day}
            renderItem={(day) => (
              <section className={styles.day} aria-label={day.isToday ? t('courses.today') : formatLocaleDateLong(day.date, i18n.language)}>
                <h2 className={styles.dayTitle}>{day.isToday ? t('courses.today') : formatLocaleDateLong(day.date, i18n.language)}</h2>
                <div className={styles.dayCards}>
                  {day.classes.map((k) => (
                    <ClassCard key={k.id} klass={k} academyId={academyId} userId={userId} to={`/courses/${k.id}`} />
                  ))}
                </div>
              </section>
            )}
          />
        )}
      </div>
    </div>
  );
}
