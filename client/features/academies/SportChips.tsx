import { useTranslation } from 'react-i18next';
import { useSports } from '@/features/belts/queries';
import { pickableSports, toggleSportId } from './academyFormRules';
import styles from './AcademyScreens.module.css';

export interface SportChipsProps {
  value: number[];
  onChange: (sportIds: number[]) => void;
}

/** The sports an academy teaches, as toggle buttons: the creation form and the settings form share it. */
export function SportChips({ value, onChange }: SportChipsProps) {
  const { t } = useTranslation('academy');
  const sports = useSports();
  const offered = pickableSports(sports.data);
  return (
    <div className={styles.section} role="group" aria-labelledby="academy-sports-title">
      <h2 id="academy-sports-title" className={styles.sectionTitle}>
        {t('fields.sports')}
      </h2>
      {sports.isError && offered.length === 0 ? <p className={styles.hint}>{t('fields.sportsUnavailable')}</p> : null}
      <div className={styles.chips}>
        {offered.map((sport) => {
          const on = value.includes(sport.id);
          return (
            <button
              key={sport.id}
              type="button"
              aria-pressed={on}
              className={`${styles.chip} ${on ? styles.chipOn : ''}`}
              onClick={() => onChange(toggleSportId(value, sport.id))}
            >
              {sport.name}
            </button>
          );
        })}
      </div>
    </div>
  );
}
