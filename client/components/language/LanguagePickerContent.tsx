import { checkmark } from 'ionicons/icons';
import { useTranslation } from 'react-i18next';
import { LANGUAGE_OPTIONS, type LanguageOption, useLanguageOptionLabels } from '@/hooks/language/useLanguageOptionLabels';
import { setLanguagePreference, useLanguagePreference } from '@/stores/languageStore';
import { trackLanguageChanged } from './trackLanguageChanged';
import styles from './LanguagePickerContent.module.css';

interface LanguagePickerContentProps {
  onClose?: () => void;
}

function lightHaptic(): void {
  if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') {
    navigator.vibrate(10);
  }
}

export function LanguagePickerContent({ onClose }: LanguagePickerContentProps) {
  const { t } = useTranslation('profile');
  const preference = useLanguagePreference();

  const labels = useLanguageOptionLabels();

  const choose = (option: LanguageOption) => {
    lightHaptic();
    void setLanguagePreference(option);
    trackLanguageChanged(option);
    onClose?.();
  };

  return (
    <div role="radiogroup" aria-label={t('settings.language.title')} className={styles.list}>
      {LANGUAGE_OPTIONS.map((option) => {
        const selected = option === preference;
        return (
          <button
            key={option}
            type="button"
            role="radio"
            aria-checked={selected}
            className={selected ? `${styles.option} ${styles.selected}` : styles.option}
            onClick={() => choose(option)}
          >
            <span>{labels[option]}</span>
            {selected && (
              <span
                className={styles.check}
                aria-hidden="true"
                data-testid="language-check"
                style={{ maskImage: `url("${checkmark}")`, WebkitMaskImage: `url("${checkmark}")` }}
              />
            )}
          </button>
        );
      })}
    </div>
  );
}
