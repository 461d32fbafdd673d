import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { calendarOutline, timeOutline, todayOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { EmptyState, ErrorState, ListSkeleton } from '@/components/ui/list/ListStates';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useAcademyTimeZone } from '@/features/recurrence/useAcademyTimeZone';
import { useProfileStore } from '@/stores/profileStore';
import { ClassItem } from '../cards/ClassItem';
import { groupByDate, openingSectionIndex } from './groupByDate';
import { PAST_DAYS_STEP, useEnrolledItems } from './useEnrolledItems';
import styles from './Enrollments.module.css';

const PLACEHOLDER_CARDS = 5;

/** The classes the user attends, teaches or assists, day by day, opened at today. */
export function EnrolledListView() {
  const { t } = useTranslation('agenda');
  const academyId = useActiveAcademyId();
  const userId = useProfileStore((state) => state.user?.id ?? null);
  const timeZone = useAcademyTimeZone();
  const [pastDays, setPastDays] = useState(0);
  const enrolled = useEnrolledItems(academyId, userId, timeZone, pastDays);
  const sections = enrolled.items ? groupByDate(enrolled.items, timeZone) : undefined;
  const anchorIndex = sections ? openingSectionIndex(sections) : -1;
  const anchor = useRef<HTMLElement | null>(null);
  const opened = useRef(false);
  const [anchorVisible, setAnchorVisible] = useState(true);

  const scrollToToday = (behavior: ScrollBehavior) => anchor.current?.scrollIntoView({ block: 'start', behavior });

  // Once, when the first list is drawn; loading past days must not jump back.
  useEffect(() => {
    if (opened.current || !sections || sections.length === 0) return;
    opened.current = true;
    scrollToToday('auto');
  });

  useEffect(() => {
    const element = anchor.current;
    if (!element || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver((entries) => setAnchorVisible(entries.some((e) => e.isIntersecting)));
    observer.observe(element);
    return () => observer.disconnect();
  }, [anchorIndex, sections?.length]);

  if (!sections) {
    return (
      <div className={styles.screen}>
        {enrolled.error ? <ErrorState error={enrolled.error} onRetry={enrolled.refetch} /> : <ListSkeleton rows={PLACEHOLDER_CARDS} rowHeight={104} />}
      </div>
    );
  }

  return (
    <div className={styles.screen} data-testid="enrolled-list">
      {enrolled.hasOlder ? (
        <div className={styles.older}>
          <Button
            title={t('enrollments.pastClasses')}
            variant="secondary"
            size="small"
            leftIcon={timeOutline}
            loading={enrolled.isFetching}
            onClick={() => setPastDays((days) => days + PAST_DAYS_STEP)}
          />
        </div>
      ) : null}
      {sections.length === 0 ? (
        <EmptyState title={t('enrollments.empty')} icon={calendarOutline} />
      ) : (
        sections.map((section, index) => (
          <section
            key={section.day}
            ref={index === anchorIndex ? (element) => void (anchor.current = element) : undefined}
            className={`${styles.section} ${section.isPast ? styles.past : ''}`}
            data-testid="enrolled-section"
            data-day={section.day}
            data-past={section.isPast || undefined}
          >
            <h2 className={styles.sectionTitle}>
              <span>{section.title}</span>
              {section.isToday ? <span className={styles.todayTag}>{t('enrollments.today')}</span> : null}
              {section.isPast ? <span className={styles.pastTag}>{t('enrollments.past')}</span> : null}
            </h2>
            <ul className={styles.items}>
              {section.items.map((k) => (
                <li key={k.id}>
                  <ClassItem event={k} academyId={academyId ?? k.academy_id ?? 0} />
                </li>
              ))}
            </ul>
          </section>
        ))
      )}
      {anchorIndex >= 0 && !anchorVisible ? (
        <button type="button" className={styles.todayButton} onClick={() => scrollToToday('smooth')}>
          <Icon icon={todayOutline} size={18} />
          {t('enrollments.today')}
        </button>
      ) : null}
    </div>
  );
}
