import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useUser } from '@/features/users/queries';
import { useProfileStore } from '@/stores/profileStore';
import type { StatsSubject } from './keys';
import { useAttendanceStatistics, useMonthlyTimeseries, useWeeklyTimeseries } from './queries';
import { StatsTabs } from './StatsParts';
import {
  BreakdownCard,
  MonthlyCard,
  StreaksCard,
  SummaryCard,
  TechniqueCard,
  WeeklyCard,
  type SummaryPeriod,
} from './StatsSections';
import { attendanceStreaks, joinMonthly, joinWeekly } from './statsRules';
import styles from './AttendanceStats.module.css';

const SUMMARY_ORDER: readonly SummaryPeriod[] = ['month', 'year', 'total'];

/** The screen's title: the member's own, another member's, or the member that could not be loaded. */
function useTitle(userId: number | null, mine: boolean): string {
  const { t } = useTranslation('attendance');
  const member = useUser(mine ? null : userId);
  if (mine) return t('stats.titleMine');
  if (member.isPending && userId !== null) return t('stats.titleOf', { userName: t('stats.userFallback') });
  if (!member.data) return t('stats.userNotFound');
  const name = [member.data.firstName, member.data.lastName].filter(Boolean).join(' ').trim();
  return t('stats.titleOf', { userName: name || t('stats.userFallback') });
}

/** A member's attendance in the active academy (`/attendance-stats/{id}`): streaks, charts, breakdown and summary. */
export function AttendanceStatsScreen() {
  const { t } = useTranslation('attendance');
  const { id } = useParams();
  const parsed = Number(id);
  const userId = Number.isInteger(parsed) && parsed > 0 ? parsed : null;
  const ownId = useProfileStore((state) => state.user?.id ?? null);
  const mine = userId !== null && userId === ownId;
  const subject: StatsSubject | null = mine ? 'me' : userId;
  const academyId = useActiveAcademyId();
  const title = useTitle(userId, mine);
  const [summaryPeriod, setSummaryPeriod] = useState<SummaryPeriod>('month');

  const thisYear = new Date().getFullYear();
  const lastYear = thisYear - 1;
  const total = useAttendanceStatistics(subject, academyId, 'total');
  const month = useAttendanceStatistics(subject, academyId, 'month');
  const year = useAttendanceStatistics(subject, academyId, 'year');
  const weeklyLast = useWeeklyTimeseries(subject, academyId, { period: 'year', year: lastYear });
  const weeklyThis = useWeeklyTimeseries(subject, academyId, { period: 'year', year: thisYear });
  const monthlyLast = useMonthlyTimeseries(subject, academyId, { period: 'year', year: lastYear });
  const monthlyThis = useMonthlyTimeseries(subject, academyId, { period: 'year', year: thisYear });

  const weekly = useMemo(() => joinWeekly(weeklyLast.data, weeklyThis.data), [weeklyLast.data, weeklyThis.data]);
  const monthly = useMemo(() => joinMonthly(monthlyLast.data, monthlyThis.data), [monthlyLast.data, monthlyThis.data]);
  const streaks = useMemo(() => attendanceStreaks(weekly.dataPoints), [weekly.dataPoints]);
  const yearText = `${lastYear}-${thisYear}`;
  const byPeriod = { total: total.data, month: month.data, year: year.data };
  const seriesFailed = [weeklyLast, weeklyThis, monthlyLast, monthlyThis].every((q) => q.isError);
  const failed = academyId === null || subject === null || total.isError || month.isError || year.isError || seriesFailed;
  const seriesPending = weeklyLast.isPending || weeklyThis.isPending || monthlyLast.isPending || monthlyThis.isPending;

  return (
    <div className={styles.screen}>
      <DetailHeader title={title} />
      <div className={styles.scroll}>
        <div className={styles.body}>
          {failed ? (
            <p className={styles.error} role="alert">
              {t('stats.loadError')}
            </p>
          ) : null}
          {subject !== null && academyId !== null ? (
            <>
              {seriesPending && !failed ? (
                <>
                  <SkeletonPlaceholder variant="section" height={84} />
                  <SkeletonPlaceholder variant="chart" height={220} />
                  <SkeletonPlaceholder variant="chart" height={220} />
                </>
              ) : (
                <>
                  {/* A series that could not be read draws nothing rather than a row of zeros. */}
                  {weeklyLast.data || weeklyThis.data ? (
                    <>
                      <StreaksCard streaks={streaks} />
                      <WeeklyCard yearText={yearText} points={weekly.dataPoints} summary={weekly.summary} />
                    </>
                  ) : null}
                  {monthlyLast.data || monthlyThis.data ? (
                    <MonthlyCard yearText={yearText} points={monthly.dataPoints} summary={monthly.summary} />
                  ) : null}
                </>
              )}
              <TechniqueCard subject={subject} academyId={academyId} />
              <BreakdownCard byPeriod={byPeriod} />
              <div className={styles.periodRow}>
                <span className={styles.periodLabel}>{t('stats.period')}</span>
                <StatsTabs
                  options={SUMMARY_ORDER}
                  value={summaryPeriod}
                  onChange={setSummaryPeriod}
                  label={t('stats.period')}
                  labelOf={(p) => t(`stats.tabs.${p}`)}
                />
              </div>
              {byPeriod[summaryPeriod] || !failed ? <SummaryCard period={summaryPeriod} stats={byPeriod[summaryPeriod]} /> : null}
            </>
          ) : null}
        </div>
      </div>
    </div>
  );
}
