import { useTranslation } from 'react-i18next';
import {
  checkmarkCircleOutline,
  closeOutline,
  ellipseOutline,
  ribbonOutline,
  sendOutline,
  starOutline,
  timeOutline,
  trophyOutline,
} from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { IconButton } from '@/components/ui/IconButton';
import type { Task } from '../types';
import { taskClassDate } from './taskDate';
import styles from './Tasks.module.css';

const KNOWN_TYPES = new Set(['mark_attendance', 'rate_material', 'validate_result', 'send_result', 'graduation_completed']);

/** The label and colour key of a task type; unknown types share one. */
export const taskTypeOf = (type: string) => (KNOWN_TYPES.has(type) ? type : 'other');

const TYPE_ICONS: Record<string, string> = {
  mark_attendance: checkmarkCircleOutline,
  rate_material: starOutline,
  validate_result: trophyOutline,
  send_result: sendOutline,
  graduation_completed: ribbonOutline,
  other: ellipseOutline,
};

interface Props {
  task: Task;
  timeZone: string;
  onOpen: (task: Task) => void;
  onDismiss: (task: Task) => void;
  now?: Date;
}

export function TaskCard({ task, timeZone, onOpen, onDismiss, now = new Date() }: Props) {
  const { t } = useTranslation('agenda');
  const type = taskTypeOf(task.task_type);
  const when = taskClassDate(task.metadata?.class_date, now, timeZone);
  return (
    <div className={`${styles.card} ${styles[`type_${type}`]}`} data-testid="task-card" data-type={type}>
      <button type="button" className={styles.open} onClick={() => onOpen(task)}>
        <span className={styles.label}>
          <Icon icon={TYPE_ICONS[type]} size={13} />
          {t(`tasks.types.${type}`)}
        </span>
        <span className={styles.title}>{task.title}</span>
        {task.description ? <span className={styles.description}>{task.description}</span> : null}
        {when ? (
          <span className={styles.when} data-testid="task-date">
            <Icon icon={timeOutline} size={13} />
            {t(`tasks.classDate.${when.kind}`, { date: when.date, time: when.time })}
          </span>
        ) : null}
      </button>
      <IconButton icon={closeOutline} label={t('tasks.dismiss.button')} onPress={() => onDismiss(task)} size={20} className={styles.dismiss} />
    </div>
  );
}
