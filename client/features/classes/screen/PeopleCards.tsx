import { useTranslation } from 'react-i18next';
import { closeCircleOutline } from 'ionicons/icons';
import { Avatar } from '@/components/ui/Avatar';
import { IconButton } from '@/components/ui/IconButton';
import { apiAddress } from '@/features/academies/pictures';
import { AttendanceBadge, AttendanceCounts } from '@/features/attendance/marking/AttendanceBadge';
import { calculateAttendanceStats, getStudentAttendanceStatus, studentsCardCounts } from '@/features/attendance/marking/attendanceRules';
import { ConditionBadge } from '@/features/profile/condition/ConditionBadge';
import { personBelt, personName, type Assistant, type ClassPerson, type ClassRecord } from '../types';
import styles from './CourseModal.module.css';

function PersonRow({ person, children, trailing }: { person: ClassPerson; children?: React.ReactNode; trailing?: React.ReactNode }) {
  const name = personName(person);
  return (
    <li className={styles.person}>
      <Avatar size={40} photoUrl={person.profilePictureUrl ? apiAddress(person.profilePictureUrl) : null} beltColor={personBelt(person)} label={name} />
      <span className={styles.personText}>
        <span className={styles.personName}>{name}</span>
        {children}
      </span>
      {trailing}
    </li>
  );
}

/**
 * The enrolled students; their e-mail and condition come only to the teaching
 * team and the owners. `attendance` (the class's entries) is given to those who
 * may mark it: the tally and each student's status are shown to them.
 */
export function StudentsCard({ students, attendance }: { students: ClassPerson[]; attendance?: ClassRecord['student_classes'] }) {
  const { t } = useTranslation('classes');
  const showsAttendance = attendance !== undefined && students.length > 0;
  return (
    <section id="class-section-students" className={styles.card}>
      <h2 className={styles.cardTitle}>{t('classScreen.students.title', { count: students.length })}</h2>
      {showsAttendance ? <AttendanceCounts counts={studentsCardCounts(calculateAttendanceStats(attendance), students.length)} /> : null}
      {students.length === 0 ? (
        <p className={styles.cardHint}>{t('classScreen.students.empty')}</p>
      ) : (
        <ul className={styles.people}>
          {students.map((student) => (
            <PersonRow
              key={student.id}
              person={student}
              trailing={showsAttendance ? <AttendanceBadge status={getStudentAttendanceStatus(student.id, attendance)} /> : null}
            >
              {student.email || student.condition ? (
                <span className={styles.personLine}>
                  {student.email ? <span>{student.email}</span> : null}
                  <ConditionBadge condition={student.condition} size="small" showLabel />
                </span>
              ) : null}
            </PersonRow>
          ))}
        </ul>
      )}
    </section>
  );
}

export function AssistantsCard({ assistants, onRemove }: { assistants: Assistant[]; onRemove?: (assistant: Assistant) => void }) {
  const { t } = useTranslation('classes');
  return (
    <section id="class-section-assistants" className={styles.card}>
      <h2 className={styles.cardTitle}>{t('classScreen.assistants.title', { count: assistants.length })}</h2>
      <ul className={styles.people}>
        {assistants.map((assistant) => (
          <PersonRow
            key={assistant.userId ?? assistant.id}
            person={assistant}
            trailing={
              onRemove ? (
                <IconButton
                  icon={closeCircleOutline}
                  label={t('classScreen.assistants.removeLabel', { name: personName(assistant) })}
                  onPress={() => onRemove(assistant)}
                  color="var(--color-textSecondary)"
                />
              ) : null
            }
          />
        ))}
      </ul>
    </section>
  );
}
