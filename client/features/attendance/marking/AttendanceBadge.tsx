import { useTranslation } from 'react-i18next';
import { getAttendanceBadgeConfig } from './attendanceRules';
import styles from './Attendance.module.css';

/** A student's attendance in a class, coloured by status ("Not marked" while it holds an enrolment status). */
export function AttendanceBadge({ status }: { status: string | null | undefined }) {
  const { t } = useTranslation('attendance');
  const badge = getAttendanceBadgeConfig(status);
  return <span className={`${styles.badge} ${styles[`tone_${badge.tone}`]}`}>{t(badge.labelKey)}</span>;
}

/** The class screen's attendance tally: one chip per count that applies. */
export function AttendanceCounts({ counts }: { counts: { id: string; count: number }[] }) {
  const { t } = useTranslation('attendance');
  return (
    <ul className={styles.tally} data-testid="attendance-tally">
      {counts.map(({ id, count }) => (
        <li key={id} className={`${styles.badge} ${styles[`tally_${id}`] ?? ''}`}>
          {t(`marking.card.${id}`, { count })}
        </li>
      ))}
    </ul>
  );
}
