import { useTranslation } from 'react-i18next';
import { calendarOutline, peopleOutline, personOutline, timeOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { formatLocaleTimeRange } from '@/utils/dateLocale';
import { classEnd, eventDate, statusOf } from '../schedule';
import { personName, type ClassRecord } from '../types';
import { classTitle, formatDay } from './classText';
import { StatusBadge } from './StatusBadge';
import styles from './OwnerClasses.module.css';

// The list shows the same default length as the class detail.
export const OWNER_DEFAULT_DURATION_MIN = 90;

/** One class of the owner's list: what, when, who teaches, how full. */
export function OwnerClassRow({ item, onOpen }: { item: ClassRecord; onOpen: (item: ClassRecord) => void }) {
  const { t } = useTranslation('classes');
  const start = eventDate(item);
  const participants = item.participants_count ?? item.students?.length ?? 0;
  const professor = personName(item.professor);
  return (
    <button
      type="button"
      className={`${styles.row} ${statusOf(item) === 'canceled' ? styles.rowCanceled : ''}`}
      onClick={() => onOpen(item)}
      data-testid="owner-class-row"
    >
      <span className={styles.grow}>
        <span className={styles.title}>{classTitle(item, t)}</span>
        <span className={styles.meta}>
          {start ? (
            <>
              <span className={styles.metaItem}>
                <Icon icon={calendarOutline} size={14} />
                {formatDay(start, 'EEE d MMM yyyy')}
              </span>
              <span className={styles.metaItem}>
                <Icon icon={timeOutline} size={14} />
                {formatLocaleTimeRange(start, classEnd(start, item.duration_min, OWNER_DEFAULT_DURATION_MIN))}
              </span>
            </>
          ) : (
            <span className={styles.metaItem}>{t('ownerClasses.invalidDate')}</span>
          )}
          <span className={styles.metaItem}>
            <Icon icon={personOutline} size={14} />
            {professor || t('ownerClasses.noProfessor')}
          </span>
          <span className={styles.metaItem}>
            <Icon icon={peopleOutline} size={14} />
            {item.max_capacity ? `${participants}/${item.max_capacity}` : participants}
          </span>
        </span>
      </span>
      <StatusBadge item={item} />
    </button>
  );
}
