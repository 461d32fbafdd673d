import { formatDistanceToNow } from 'date-fns';
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Navigate, useNavigate } from 'react-router';
import { personRemoveOutline } from 'ionicons/icons';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { infiniteListProps, ListView } from '@/components/ui/list/ListView';
import { useActiveAcademyId, useIsAcademyOwner } from '@/features/profile/useRoles';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { getDateFnsLocale } from '@/utils/dateLocale';
import { useInactiveUsers } from './queries';
import type { InactiveMember } from './types';
import styles from './Members.module.css';

export const INACTIVITY_DAYS = [7, 14, 30, 60, 90] as const;
const DEFAULT_DAYS = 30;

/** Members who have not attended a class for a while. */
export function InactiveUsersScreen() {
  const { t, i18n } = useTranslation('members');
  const navigate = useNavigate();
  const isOwner = useIsAcademyOwner();
  const academyId = useActiveAcademyId();
  const { isMobile } = useResponsiveLayout();
  const [days, setDays] = useState<number>(DEFAULT_DAYS);
  const query = useInactiveUsers(academyId, days);
  const paged = useInfinitePages(query);
  const total = query.data?.pages[0]?.pagination?.total;

  if (!isOwner) return <Navigate to="/(app)/(tabs)/owner" replace />;

  const lastAttended = (value: string | null) => {
    if (!value) return t('inactive.never');
    const date = new Date(value);
    if (Number.isNaN(date.getTime())) return t('inactive.never');
    return formatDistanceToNow(date, { addSuffix: true, locale: getDateFnsLocale(i18n.language) });
  };

  return (
    <div className={styles.screen}>
      <DetailHeader title={t('inactive.title')} hideBackOnWide fullWidth />
      <div className={styles.body}>
        <ListView<InactiveMember>
          {...paged}
          header={
            <>
              <div className={styles.chips} role="radiogroup" aria-label={t('inactive.inactiveFor')}>
                <span className={styles.muted}>{t('inactive.inactiveFor')}</span>
                {INACTIVITY_DAYS.map((choice) => (
                  <button key={choice} type="button" role="radio" aria-checked={days === choice} className={`${styles.chip} ${days === choice ? styles.chipOn : ''}`} onClick={() => setDays(choice)}>
                    {t('inactive.days', { count: choice })}
                  </button>
                ))}
              </div>
              {total !== undefined ? <p className={styles.muted}>{t('inactive.count', { count: total })}</p> : null}
            </>
          }
          keyOf={(row) => row.user.id}
          empty={{ title: t('inactive.empty'), icon: personRemoveOutline }}
          renderItem={(row) => (
            <button type="button" className={`${styles.row} ${styles.rowMain}`} onClick={() => navigate(`/profile/${row.user.id}${isMobile ? '' : '?layout=owner'}`)}>
              <span className={styles.grow}>
                <span className={styles.name}>{`${row.user.first_name ?? ''} ${row.user.last_name ?? ''}`.trim()}</span>
                {!isMobile ? <span className={styles.muted}>{row.user.email}</span> : null}
              </span>
              <span className={styles.muted}>
                {t('inactive.lastAttended')} {lastAttended(row.last_attended_at)}
              </span>
            </button>
          )}
        />
      </div>
    </div>
  );
}

/** The inactive pages as the list reads them. */
function useInfinitePages(query: ReturnType<typeof useInactiveUsers>) {
  const adapted = {
    ...query,
    data: query.data ? { ...query.data, pages: query.data.pages.map((page) => ({ items: page.data ?? [] })) } : undefined,
  };
  return infiniteListProps<InactiveMember>(adapted as unknown as Parameters<typeof infiniteListProps<InactiveMember>>[0]);
}
