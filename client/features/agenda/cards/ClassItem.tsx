import { useTranslation } from 'react-i18next';
import { Link } from 'react-router';
import {
  add,
  barbellOutline,
  checkmarkCircle,
  locationOutline,
  peopleOutline,
  personOutline,
  school,
  star,
  swapHorizontalOutline,
  trophyOutline,
} from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import type { Occurrence } from '@/features/recurrence/types';
import { useDesignStore } from '@/stores/designStore';
import { useProfileStore } from '@/stores/profileStore';
import { formatLocaleTimeRange } from '@/utils/dateLocale';
import type { AgendaClass } from '../types';
import { classItemFacts, classItemPath, type ClassItemFacts, type RightMark } from './classItemFacts';
import { useJoinFromList } from './useJoinFromList';
import styles from './ClassItem.module.css';

export interface ClassItemProps {
  event: AgendaClass | Occurrence;
  academyId: number;
}

const MARK_ICONS: Partial<Record<NonNullable<RightMark>, string>> = {
  toRate: star,
  enrolled: checkmarkCircle,
  professor: school,
  assistant: school,
};

function Mark({ mark, classic }: { mark: RightMark; classic: boolean }) {
  const { t } = useTranslation('agenda');
  if (!mark || mark === 'join') return null;
  const label = t(`classItem.marks.${mark}`);
  if (classic) {
    return (
      <span className={`${styles.markBadge} ${styles[`mark_${mark}`]}`} data-testid="class-item-mark" data-mark={mark}>
        {label}
      </span>
    );
  }
  const icon = MARK_ICONS[mark];
  if (!icon) return null;
  return (
    <span className={`${styles.markIcon} ${styles[`mark_${mark}`]}`} data-testid="class-item-mark" data-mark={mark}>
      <Icon icon={icon} size={22} label={label} />
    </span>
  );
}

function JoinButton({ onPress, busy, classic }: { onPress: () => void; busy: boolean; classic: boolean }) {
  const { t } = useTranslation('agenda');
  return (
    <button
      type="button"
      className={`${styles.join} ${classic ? styles.joinClassic : ''}`}
      onClick={onPress}
      disabled={busy}
      aria-busy={busy}
      aria-label={t('classItem.marks.join')}
      data-testid="class-item-join"
    >
      {busy ? <span className={styles.spinner} aria-hidden /> : classic ? t('classItem.marks.join') : <Icon icon={add} size={20} />}
    </button>
  );
}

function Details({ facts, classic }: { facts: ClassItemFacts; classic: boolean }) {
  const { t } = useTranslation(['agenda', 'classes']);
  const count =
    facts.capacity !== null
      ? t('classItem.countOfCapacity', { count: facts.participants, capacity: facts.capacity })
      : String(facts.participants);
  const bits: { icon: string; text: string; key: string }[] = [];
  if (facts.difficulty) bits.push({ key: 'difficulty', icon: barbellOutline, text: t(`classes:classScreen.difficulty.${facts.difficulty}`) });
  if (facts.sport) bits.push({ key: 'sport', icon: trophyOutline, text: facts.sport });
  bits.push({ key: 'count', icon: peopleOutline, text: count });
  return (
    <span className={styles.details}>
      {bits.map((bit) => (
        <span key={bit.key} className={styles.detail} data-testid={`class-item-${bit.key}`}>
          {classic ? null : <Icon icon={bit.icon} size={13} />}
          {bit.text}
        </span>
      ))}
    </span>
  );
}

/** One class or occurrence of the agenda: opens the class screen, joins in place when it can. */
export function ClassItem({ event, academyId }: ClassItemProps) {
  const { t } = useTranslation(['agenda', 'classes']);
  const userId = useProfileStore((state) => state.user?.id ?? null);
  const classic = useDesignStore((state) => state.classItemDesign) === 'classic';
  const facts = classItemFacts(event, userId);
  const { askJoin, joining } = useJoinFromList(event, academyId, userId);

  const title = facts.title ?? t('classItem.untitled', { id: facts.classId ?? t('classItem.newId') });
  const time = facts.start && facts.end ? formatLocaleTimeRange(facts.start, facts.end) : t('classes:classCard.noTime');
  const professor = facts.professor ?? t('classes:classCard.noProfessor');

  return (
    <div
      className={`${styles.card} ${styles[`stripe_${facts.stripe}`]} ${classic ? styles.classic : styles.compact} ${facts.tag === 'canceled' ? styles.canceled : ''}`}
      data-testid="class-item"
      data-stripe={facts.stripe}
      data-state={facts.state}
    >
      <Link to={classItemPath(event, academyId)} className={styles.main}>
        <span className={styles.top}>
          <span className={styles.time}>{time}</span>
          {facts.tag ? (
            <span className={`${styles.tag} ${styles[`tag_${facts.tag}`]}`} data-testid="class-item-tag">
              {t(`classItem.tags.${facts.tag}`)}
            </span>
          ) : null}
        </span>
        <span className={styles.title}>{title}</span>
        <span className={styles.professor}>
          {classic ? null : <Icon icon={personOutline} size={13} />}
          <span className={styles.ellipsis}>{professor}</span>
          {facts.assistantCount > 0 ? (
            <span className={styles.assistants}>{t('classItem.assistants', { count: facts.assistantCount })}</span>
          ) : null}
        </span>
        <Details facts={facts} classic={classic} />
        {facts.moved || facts.locationChange ? (
          <span className={styles.changes}>
            {facts.moved ? (
              <span className={styles.change}>
                <Icon icon={swapHorizontalOutline} size={12} />
                {t('classItem.scheduleChange')}
              </span>
            ) : null}
            {facts.locationChange ? (
              <span className={styles.change}>
                <Icon icon={locationOutline} size={12} />
                {t('classItem.locationChange')}
              </span>
            ) : null}
          </span>
        ) : null}
      </Link>
      <span className={styles.side}>
        {facts.mark === 'join' ? (
          <JoinButton onPress={askJoin} busy={joining} classic={classic} />
        ) : (
          <Mark mark={facts.mark} classic={classic} />
        )}
      </span>
    </div>
  );
}
