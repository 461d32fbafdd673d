import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import { checkmarkCircle, locationOutline, peopleOutline, personOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { formatLocaleTimeRange } from '@/utils/dateLocale';
import type { ClassRecord } from '../types';
import { cardFacts, classScreenPath } from './cardFacts';
import styles from './ClassCard.module.css';

export type ClassCardVariant = 'classic' | 'compact';

export interface ClassCardProps {
  klass: ClassRecord;
  /** The academy the class screen opens in; the class's own when not given. */
  academyId?: number | null;
  /** The signed-in user, for the "Enrolled" mark of payloads that do not flag it. */
  userId: number | null;
  variant?: ClassCardVariant;
  /** Where tapping leads; the class screen by default. */
  to?: string;
}

/** One class in a list: opens the class screen. The compact variant fits the agenda's narrow columns. */
export function ClassCard({ klass, academyId, userId, variant = 'classic', to }: ClassCardProps) {
  const { t } = useTranslation('classes');
  const facts = cardFacts(klass, userId);
  const title = facts.title ?? t('classCard.untitled', { id: klass.id });
  const time = facts.start && facts.end ? formatLocaleTimeRange(facts.start, facts.end) : t('classCard.noTime');
  const count =
    facts.capacity !== null
      ? t('classCard.participantsOfCapacity', { taken: facts.participants, capacity: facts.capacity })
      : t('classCard.participants', { count: facts.participants });
  const compact = variant === 'compact';

  return (
    <Link
      to={to ?? classScreenPath(klass.id, academyId ?? klass.academy_id)}
      className={`${styles.card} ${compact ? styles.compact : ''} ${facts.badge === 'canceled' ? styles.canceled : ''}`}
      data-testid="class-card"
    >
      <span className={styles.top}>
        <span className={styles.time}>{time}</span>
        <span className={styles.marks}>
          {facts.badge ? (
            <span className={`${styles.badge} ${facts.badge === 'canceled' ? styles.badgeError : styles.badgeWarning}`}>
              {t(`classCard.status.${facts.badge}`)}
            </span>
          ) : null}
          {facts.full && facts.badge !== 'canceled' ? <span className={styles.badge}>{t('classCard.full')}</span> : null}
          {facts.enrolled ? (
            <span className={`${styles.badge} ${styles.badgeSuccess}`}>
              <Icon icon={checkmarkCircle} size={12} />
              {t('classCard.enrolled')}
            </span>
          ) : null}
        </span>
      </span>
      <span className={styles.title}>{title}</span>
      {compact ? (
        <span className={styles.meta}>
          {[facts.professor ?? t('classCard.noProfessor'), count].join(' · ')}
        </span>
      ) : (
        <span className={styles.lines}>
          <span className={styles.line}>
            <Icon icon={personOutline} size={14} />
            <span className={styles.ellipsis}>{facts.professor ?? t('classCard.noProfessor')}</span>
          </span>
          {facts.place ? (
            <span className={styles.line}>
              <Icon icon={locationOutline} size={14} />
              <span className={styles.ellipsis}>{facts.place}</span>
            </span>
          ) : null}
          <span className={styles.line}>
            <Icon icon={peopleOutline} size={14} />
            <span>{count}</span>
          </span>
        </span>
      )}
    </Link>
  );
}
