import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { pricetagsOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import type { StatsSubject } from './keys';
import { useAttendanceByTag } from './queries';
import { BarChart, Figure, StatsCard, StatsTabs, type Bar } from './StatsParts';
import { breakdownOf, formatFigure, type MonthlySummary, type Streaks, type WeeklySummary } from './statsRules';
import type { AttendanceStatistics, MonthlyPoint, WeeklyPoint } from './types';
import styles from './AttendanceStats.module.css';

export function StreaksCard({ streaks }: { streaks: Streaks }) {
  const { t } = useTranslation('attendance');
  return (
    <div className={styles.streaks} data-testid="attendance-streaks">
      <Figure value={t('stats.streaks.weeks', { count: streaks.current })} label={t('stats.streaks.current')} tone="success" />
      <Figure value={t('stats.streaks.weeks', { count: streaks.best })} label={t('stats.streaks.best')} tone="warning" />
    </div>
  );
}

const firstOfYear = <P extends { year: number }>(points: P[], index: number) =>
  index === 0 || points[index - 1].year !== points[index].year ? String(points[index].year) : undefined;

export function WeeklyCard({ yearText, points, summary }: { yearText: string; points: WeeklyPoint[]; summary: WeeklySummary }) {
  const { t, i18n } = useTranslation('attendance');
  const title = t('stats.weeklyTitle', { year: yearText });
  const bars: Bar[] = points.map((point, index) => ({
    key: `${point.year}-${point.weekNumber}`,
    value: point.classesAttended,
    description: t('stats.chart.weekBar', { week: point.weekNumber, year: point.year, count: point.classesAttended }),
    mark: firstOfYear(points, index),
  }));
  return (
    <StatsCard title={title} testId="weekly-chart">
      {summary.totalClasses > 0 ? <BarChart bars={bars} label={title} /> : <p className={styles.muted}>{t('stats.chart.empty')}</p>}
      <div className={styles.figures}>
        <Figure value={summary.totalClasses} label={t('stats.chart.classes')} />
        <Figure value={formatFigure(summary.totalHours, i18n.language)} label={t('stats.chart.hours')} />
        <Figure value={formatFigure(summary.averagePerWeek, i18n.language)} label={t('stats.chart.perWeek')} />
      </div>
    </StatsCard>
  );
}

export function MonthlyCard({ yearText, points, summary }: { yearText: string; points: MonthlyPoint[]; summary: MonthlySummary }) {
  const { t, i18n } = useTranslation('attendance');
  const title = t('stats.monthlyTitle', { year: yearText });
  const monthName = new Intl.DateTimeFormat(i18n.language, { month: 'short', year: 'numeric', timeZone: 'UTC' });
  const bars: Bar[] = points.map((point, index) => ({
    key: `${point.year}-${point.month}`,
    value: point.classesAttended,
    description: t('stats.chart.monthBar', {
      month: monthName.format(Date.UTC(point.year, point.month - 1, 15)),
      count: point.classesAttended,
    }),
    mark: firstOfYear(points, index),
  }));
  return (
    <StatsCard title={title} testId="monthly-chart">
      {summary.totalClasses > 0 ? <BarChart bars={bars} label={title} /> : <p className={styles.muted}>{t('stats.chart.empty')}</p>}
      <div className={styles.figures}>
        <Figure value={summary.totalClasses} label={t('stats.chart.classes')} />
        <Figure value={formatFigure(summary.totalHours, i18n.language)} label={t('stats.chart.hours')} />
        <Figure value={formatFigure(summary.averagePerMonth, i18n.language)} label={t('stats.chart.perMonth')} />
      </div>
    </StatsCard>
  );
}

const TAG_PERIODS = ['week', 'month', 'total'] as const;

export function TechniqueCard({ subject, academyId }: { subject: StatsSubject; academyId: number }) {
  const { t } = useTranslation('attendance');
  const [period, setPeriod] = useState<(typeof TAG_PERIODS)[number]>('total');
  const query = useAttendanceByTag(subject, academyId, period);
  const tags = query.data ?? [];
  return (
    <StatsCard title={t('stats.technique.title')} testId="technique-card">
      <StatsTabs options={TAG_PERIODS} value={period} onChange={setPeriod} label={t('stats.technique.title')} labelOf={(p) => t(`stats.tabs.${p}`)} />
      {query.isPending ? (
        <SkeletonPlaceholder variant="line" height={48} />
      ) : tags.length === 0 ? (
        <div className={styles.empty}>
          <Icon icon={pricetagsOutline} size={32} color="var(--color-textSecondary)" />
          <p className={styles.muted}>{t('stats.technique.empty')}</p>
        </div>
      ) : (
        <ul className={styles.tagList}>
          {tags.map((tag) => (
            <li key={tag.tagId} className={styles.tagRow}>
              <span className={styles.tagDot} style={{ background: tag.color || 'var(--color-primary)' }} />
              <span className={styles.grow}>{tag.tagName}</span>
              <span className={styles.muted}>{t('stats.technique.classes', { count: tag.count })}</span>
            </li>
          ))}
        </ul>
      )}
    </StatsCard>
  );
}

const BREAKDOWN_PERIODS = ['month', 'year', 'total'] as const;
export type SummaryPeriod = (typeof BREAKDOWN_PERIODS)[number];

export function BreakdownCard({ byPeriod }: { byPeriod: Record<SummaryPeriod, AttendanceStatistics | undefined> }) {
  const { t } = useTranslation('attendance');
  const [period, setPeriod] = useState<SummaryPeriod>('total');
  const stats = byPeriod[period];
  const parts = stats ? breakdownOf(stats) : null;
  return (
    <StatsCard title={t('stats.breakdown.title')} testId="attendance-breakdown">
      <StatsTabs options={BREAKDOWN_PERIODS} value={period} onChange={setPeriod} label={t('stats.breakdown.title')} labelOf={(p) => t(`stats.tabs.${p}`)} />
      {parts ? (
        <div className={`${styles.figures} ${styles.quad}`}>
          <Figure value={parts.present} label={t('stats.breakdown.present')} tone="success" />
          <Figure value={parts.late} label={t('stats.breakdown.late')} tone="warning" />
          <Figure value={parts.absent} label={t('stats.breakdown.absent')} tone="error" />
          <Figure value={parts.excused} label={t('stats.breakdown.excused')} tone="info" />
        </div>
      ) : (
        <SkeletonPlaceholder variant="line" height={48} />
      )}
    </StatsCard>
  );
}

const PERIOD_LABEL: Record<SummaryPeriod, string> = { total: 'stats.summary.total', month: 'stats.summary.month', year: 'stats.summary.year' };

export function SummaryCard({ period, stats }: { period: SummaryPeriod; stats: AttendanceStatistics | undefined }) {
  const { t, i18n } = useTranslation('attendance');
  const figure = (value: number | undefined) => formatFigure(value, i18n.language);
  if (!stats) return <SkeletonPlaceholder variant="section" height={160} />;
  const averages: [string, number | undefined][] = [['stats.summary.perWeek', stats.averagePerWeek]];
  if (period !== 'month') averages.push(['stats.summary.perMonth', stats.averagePerMonth]);
  if (period === 'total') averages.push(['stats.summary.perYear', stats.averagePerYear]);
  const misses: [string, number, 'warning' | 'error' | 'info'][] = [
    ['stats.summary.late', stats.classesLate, 'warning'],
    ['stats.summary.absent', stats.classesAbsent, 'error'],
    ['stats.summary.excused', stats.classesExcused, 'info'],
  ];
  return (
    <StatsCard title={t('stats.summary.title')} testId="attendance-summary">
      <div className={styles.headline}>
        <span className={styles.headlineValue}>{stats.classesAttended}</span>
        <span className={styles.figureLabel}>{t('stats.summary.classesAttended')}</span>
      </div>
      <p className={styles.onTheMat}>
        {t('stats.summary.onTheMat', { hours: t('stats.summary.hours', { hours: figure(stats.totalHours) }), period: t(PERIOD_LABEL[period]) })}
      </p>
      <div className={styles.figures}>
        {averages
          .filter(([, value]) => typeof value === 'number')
          .map(([key, value]) => (
            <Figure key={key} value={figure(value)} label={t(key)} />
          ))}
        {misses
          .filter(([, value]) => value > 0)
          .map(([key, value, tone]) => (
            <Figure key={key} value={value} label={t(key)} tone={tone} />
          ))}
      </div>
    </StatsCard>
  );
}
