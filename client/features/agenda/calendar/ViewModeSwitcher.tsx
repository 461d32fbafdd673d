import { useTranslation } from 'react-i18next';
import type { HomeViewMode } from '@/stores/designStore';
import { VIEW_MODES } from './viewMode';
import styles from './ScheduleView.module.css';

export function ViewModeSwitcher({ mode, onChange }: { mode: HomeViewMode; onChange: (mode: HomeViewMode) => void }) {
  const { t } = useTranslation('agenda');
  return (
    <div className={styles.segments} role="radiogroup" aria-label={t('views.label')}>
      {VIEW_MODES.map((m) => (
        <button
          key={m}
          type="button"
          role="radio"
          aria-checked={m === mode}
          className={`${styles.segment} ${m === mode ? styles.segmentOn : ''}`}
          onClick={() => m !== mode && onChange(m)}
        >
          {t(`views.${m}`)}
        </button>
      ))}
    </div>
  );
}
