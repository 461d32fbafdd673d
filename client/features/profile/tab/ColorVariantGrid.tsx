import { useTranslation } from 'react-i18next';
import { checkmark } from 'ionicons/icons';
import { useTheme } from '@/components/theme/useTheme';
import { Icon } from '@/components/ui/Icon';
import { Colors, THEME_VARIANTS, type ThemeVariant } from '@/constants/Colors';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { AnalyticsEvents, track } from '@/services/analytics';
import { lightHaptic } from '@/utils/haptics';
import styles from './ColorVariantGrid.module.css';

const COLUMNS = { mobile: 2, tablet: 3, desktop: 4 } as const;

/** Every theme variant as a disc of its primary colour in the current light or dark mode. */
export function ColorVariantGrid({ onChosen }: { onChosen: () => void }) {
  const { t } = useTranslation('profile');
  const { themeMode, themeVariant, setThemeVariant, isDark } = useTheme();
  const { layoutMode } = useResponsiveLayout();

  const choose = (variant: ThemeVariant) => {
    lightHaptic();
    setThemeVariant(variant);
    void track(AnalyticsEvents.THEME_CHANGED, { mode: themeMode, variant });
    onChosen();
  };

  return (
    <div
      className={styles.grid}
      style={{ gridTemplateColumns: `repeat(${COLUMNS[layoutMode]}, minmax(0, 1fr))` }}
      role="radiogroup"
      aria-label={t('appearance.chooseColor')}
    >
      {THEME_VARIANTS.map((variant) => {
        const current = variant === themeVariant;
        return (
          <button
            key={variant}
            type="button"
            role="radio"
            aria-checked={current}
            className={`${styles.item} ${current ? styles.current : ''}`}
            onClick={() => choose(variant)}
          >
            <span className={styles.disc} style={{ background: Colors[variant][isDark ? 'dark' : 'light'].primary }} />
            <span className={styles.name}>{t(`appearance.colors.${variant}`)}</span>
            {current ? <Icon icon={checkmark} size={18} className={styles.check} /> : null}
          </button>
        );
      })}
    </div>
  );
}
