import { useTranslation } from 'react-i18next';
import { Avatar } from '@/components/ui/Avatar';
import { apiAddress } from '@/features/academies/pictures';
import { personBelt, personName, type ClassPerson } from '@/features/classes/types';
import { ATTENDANCE_STATUSES, type AttendanceStatus, type StudentClassStatus } from './types';
import styles from './Attendance.module.css';

const isAttendance = (status: StudentClassStatus | undefined): status is AttendanceStatus =>
  (ATTENDANCE_STATUSES as readonly string[]).includes(status ?? '');

interface Props {
  student: ClassPerson;
  status: StudentClassStatus | undefined;
  onChange: (status: AttendanceStatus) => void;
  disabled?: boolean;
}

/** One student of the marking screen: who, the chosen status, and the four choices. */
export function AttendanceSwitch({ student, status, onChange, disabled }: Props) {
  const { t } = useTranslation('attendance');
  const name = personName(student);
  const chosen = isAttendance(status) ? status : null;
  return (
    <li className={styles.row}>
      <div className={styles.rowHead}>
        <Avatar
          size={40}
          photoUrl={student.profilePictureUrl ? apiAddress(student.profilePictureUrl) : null}
          beltColor={personBelt(student)}
          label={name}
        />
        <span className={styles.rowTexts}>
          <span className={styles.rowName}>{name}</span>
          <span className={`${styles.rowStatus} ${chosen ? styles[`text_${chosen}`] : ''}`}>
            {t(`marking.status.${chosen ?? 'none'}`)}
          </span>
        </span>
      </div>
      <div className={styles.choices} role="group" aria-label={t('marking.statusGroup', { name })}>
        {ATTENDANCE_STATUSES.map((option) => (
          <button
            key={option}
            type="button"
            className={`${styles.choice} ${chosen === option ? styles[`choice_${option}`] : ''}`}
            aria-pressed={chosen === option}
            disabled={disabled}
            onClick={() => onChange(option)}
          >
            {t(`marking.badge.${option}`)}
          </button>
        ))}
      </div>
    </li>
  );
}
