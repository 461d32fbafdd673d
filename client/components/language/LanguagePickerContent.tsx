import { checkmark } from 'ionicons/icons';
import { useTranslation } from 'react-i18next';
import { setLanguagePreference, useLanguagePreference } from '@/stores/languageStore';
import { trackLanguageChanged } from './trackLanguageChanged';
import styles from './LanguagePickerContent.module.css';

// Only these four are offered; the other languages come through "system".
const OPTIONS = ['system', 'fr', 'en', 'ja'] as const;
type Option = (typeof OPTIONS)[number];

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

  const labels: Record<Option, string> = {
    system: t('settings.language.system'),
    fr: t('settings.language.fr'),
    en: t('settings.language.en'),
    ja: t('settings.language.ja'),
  };

  const choose = (option: Option) => {
    lightHaptic();
    void setLanguagePreference(option);
    trackLanguageChanged(option);
    onClose?.();
  };

  return (
    <div role="radiogroup" aria-label={t('settings.language.title')} className={styles.list}>
      {OPTIONS.map((option) => {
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
