// The attendance figures the profile screens show, with their links to the
// member's statistics screen.
import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { barChartOutline, calendarOutline, chevronForwardOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import { InfoRows, ProfileCard } from '@/features/profile/member/ProfileCard';
import memberStyles from '@/features/profile/member/MemberProfile.module.css';
import { SettingsRow, SettingsSection } from '@/features/profile/tab/SettingsList';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useAttendanceStatistics } from './queries';
import { Figure, StatsTabs } from './StatsParts';
import { formatFigure } from './statsRules';
import styles from './AttendanceStats.module.css';

export const statsHref = (userId: number) => `/attendance-stats/${userId}`;

/** The own profile tab's "my statistics": hidden without an academy, or once a load has brought nothing. */
export function MyStatisticsSection({ userId }: { userId: number }) {
  const { t, i18n } = useTranslation('attendance');
  const academyId = useActiveAcademyId();
  const query = useAttendanceStatistics('me', academyId, 'total');
  if (academyId === null || (!query.isPending && !query.data)) return null;
  return (
    <SettingsSection title={t('stats.profile.myTitle')}>
      <div className={styles.tiles} data-testid="my-statistics">
        {query.data ? (
          <>
            <Figure value={t('stats.profile.hours', { count: formatFigure(query.data.totalHours, i18n.language) })} label={t('stats.profile.totalHours')} />
            <Figure value={query.data.classesAttended} label={t('stats.profile.classesAttended')} />
          </>
        ) : (
          <>
            <SkeletonPlaceholder variant="section" height={56} />
            <SkeletonPlaceholder variant="section" height={56} />
          </>
        )}
      </div>
      <SettingsRow icon={barChartOutline} label={t('stats.profile.viewMine')} to={statsHref(userId)} />
    </SettingsSection>
  );
}

const MEMBER_PERIODS = ['total', 'year', 'month'] as const;
type MemberPeriod = (typeof MEMBER_PERIODS)[number];

function LinkRow({ icon, label, to }: { icon: string; label: string; to: string }) {
  const navigate = useNavigate();
  return (
    <button type="button" className={memberStyles.linkRow} onClick={() => navigate(to)}>
      <Icon icon={icon} size={22} color="var(--color-primary)" />
      <span className={memberStyles.linkText}>
        <span className={memberStyles.linkTitle}>{label}</span>
      </span>
      <Icon icon={chevronForwardOutline} size={18} color="var(--color-textSecondary)" />
    </button>
  );
}

/** A member profile's "Attendance statistics": the figures of a chosen period and the way to the details. */
export function MemberAttendanceCard({ userId, isManager, initialPeriod }: { userId: number; isManager: boolean; initialPeriod: MemberPeriod }) {
  const { t, i18n } = useTranslation('attendance');
  const academyId = useActiveAcademyId();
  const [period, setPeriod] = useState<MemberPeriod>(initialPeriod);
  const query = useAttendanceStatistics(userId, academyId, period);
  const stats = query.data;
  return (
    <ProfileCard title={t('stats.profile.memberTitle')} testId="member-attendance">
      <StatsTabs options={MEMBER_PERIODS} value={period} onChange={setPeriod} label={t('stats.profile.periods')} labelOf={(p) => t(`stats.tabs.${p}`)} />
      {query.isPending ? (
        <SkeletonPlaceholder variant="line" height={64} />
      ) : stats ? (
        <InfoRows
          rows={[
            [t('stats.profile.memberClasses'), String(stats.classesAttended)],
            [t('stats.profile.memberAverage'), typeof stats.averagePerWeek === 'number' ? formatFigure(stats.averagePerWeek, i18n.language) : null],
            [t('stats.profile.memberWeeks'), typeof stats.weeksActive === 'number' ? String(stats.weeksActive) : null],
          ]}
        />
      ) : null}
      <LinkRow icon={barChartOutline} label={t('stats.profile.viewDetailed')} to={statsHref(userId)} />
      {isManager ? <LinkRow icon={calendarOutline} label={t('stats.profile.viewAllClasses')} to={`/user-classes/${userId}`} /> : null}
    </ProfileCard>
  );
}
