import { useTranslation } from 'react-i18next';
import { alertCircleOutline, barChartOutline, calendarOutline, locationOutline, peopleOutline, personOutline, shirtOutline, swapHorizontalOutline, timeOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { isCanceled, isMoved } from '../schedule';
import { personName, type ClassRecord } from '../types';
import { classCounts, classTiming, dayAndTime, longDay, scheduledStart, timeRange } from './classFacts';
import styles from './CourseModal.module.css';

interface Props {
  k: ClassRecord;
  title: string;
  /** Shown beside the professor for those who may change him. */
  onChangeProfessor?: () => void;
}

/** What the class is: its banners, day and time, teacher, place, level, places and gear. */
export function ClassSummaryCard({ k, title, onChangeProfessor }: Props) {
  const { t } = useTranslation('classes');
  const timing = classTiming(k);
  const scheduled = scheduledStart(k);
  const counts = classCounts(k);
  const professor = personName(k.professor ?? k.professors?.[0]);
  const place = k.address;
  const participants = k.participants_count ?? k.students?.length ?? 0;

  return (
    <section className={styles.card} aria-labelledby="class-title">
      <h2 id="class-title" className={styles.title}>
        {title}
      </h2>
      {isCanceled(k) ? (
        <div className={`${styles.banner} ${styles.bannerCanceled}`} role="status">
          <Icon icon={alertCircleOutline} size={20} color="var(--color-error)" />
          <span>
            <strong>{t('classScreen.banner.canceled')}</strong>
            {k.cancel_reason ? t('classScreen.banner.reason', { reason: k.cancel_reason }) : null}
          </span>
        </div>
      ) : isMoved(k) ? (
        <div className={`${styles.banner} ${styles.bannerMoved}`} role="status">
          <Icon icon={swapHorizontalOutline} size={20} color="var(--color-warning)" />
          <span>
            <strong>{t('classScreen.banner.moved', { date: timing ? dayAndTime(timing.start) : '' })}</strong>
            {scheduled ? t('classScreen.banner.scheduled', { date: dayAndTime(scheduled) }) : null}
          </span>
        </div>
      ) : null}
      {k.description ? <p className={styles.description}>{k.description}</p> : null}
      <ul className={styles.facts}>
        {timing ? (
          <>
            <li className={styles.fact}>
              <Icon icon={calendarOutline} size={20} className={styles.factIcon} />
              <span className={styles.factText}>{longDay(timing.start)}</span>
            </li>
            <li className={styles.fact}>
              <Icon icon={timeOutline} size={20} className={styles.factIcon} />
              <span className={styles.factText}>{t('classScreen.time', { range: timeRange(timing), minutes: timing.minutes })}</span>
            </li>
          </>
        ) : (
          <li className={styles.fact}>
            <Icon icon={calendarOutline} size={20} className={styles.factIcon} />
            <span className={styles.factText}>{t('classScreen.invalidDate')}</span>
          </li>
        )}
        <li className={styles.fact}>
          <Icon icon={personOutline} size={20} className={styles.factIcon} />
          <span className={styles.factText}>
            {professor || t('classScreen.professorUnassigned')}
            <span className={styles.muted}>{t('classScreen.professorLabel')}</span>
          </span>
          {onChangeProfessor ? (
            <button type="button" className={styles.linkButton} onClick={onChangeProfessor}>
              {t('classScreen.professor.change')}
            </button>
          ) : null}
        </li>
        {place ? (
          <li className={styles.fact}>
            <Icon icon={locationOutline} size={20} className={styles.factIcon} />
            <span className={styles.factText}>
              {place.name || place.formatted_address}
              {place.name && place.formatted_address ? <span className={styles.muted}>{place.formatted_address}</span> : null}
            </span>
          </li>
        ) : null}
        {k.difficulty ? (
          <li className={styles.fact}>
            <Icon icon={barChartOutline} size={20} className={styles.factIcon} />
            <span className={styles.factText}>{t(`classScreen.difficulty.${k.difficulty}`)}</span>
          </li>
        ) : null}
        <li className={styles.fact}>
          <Icon icon={peopleOutline} size={20} className={styles.factIcon} />
          <span className={styles.factText}>
            {k.max_capacity
              ? t('classScreen.capacity', { enrolled: participants, capacity: k.max_capacity })
              : t('classScreen.participants', { count: participants })}
          </span>
        </li>
        {k.required_materials && k.required_materials.length > 0 ? (
          <li className={styles.fact}>
            <Icon icon={shirtOutline} size={20} className={styles.factIcon} />
            <span className={styles.factText}>
              <span className={styles.muted}>{t('classScreen.requiredMaterials')}</span>
              <span className={styles.chips}>
                {k.required_materials.map((item) => (
                  <span key={item} className={styles.chip}>
                    {item}
                  </span>
                ))}
              </span>
            </span>
          </li>
        ) : null}
      </ul>
      <div className={styles.counts}>
        {(['students', 'materials', 'videos'] as const).map((name) => (
          <div key={name} className={styles.count}>
            <span className={styles.countValue}>{counts[name]}</span>
            <span className={styles.muted}>{t(`classScreen.counts.${name}`, { count: counts[name] })}</span>
          </div>
        ))}
      </div>
    </section>
  );
}
