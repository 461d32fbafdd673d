import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import {
  colorPaletteOutline,
  gridOutline,
  languageOutline,
  moonOutline,
  phonePortraitOutline,
  sunnyOutline,
  swapHorizontal,
} from 'ionicons/icons';
import { AnalyticsConsentSwitch } from '@/components/consent/AnalyticsConsentSwitch';
import { LanguagePickerContent } from '@/components/language/LanguagePickerContent';
import { useTheme } from '@/components/theme/useTheme';
import { IconButton } from '@/components/ui/IconButton';
import { useLanguagePreferenceLabel } from '@/hooks/language/useLanguageOptionLabels';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useDesignStore } from '@/stores/designStore';
import { lightHaptic } from '@/utils/haptics';
import { AppearanceSheet } from './AppearanceSheet';
import { ColorVariantGrid } from './ColorVariantGrid';
import { SettingsRow, SettingsSection } from './SettingsList';
import { nextThemeMode } from './tabRules';
import styles from './ProfileTab.module.css';

const MODE_ICONS = { system: phonePortraitOutline, dark: moonOutline, light: sunnyOutline } as const;

type OpenSheet = 'language' | 'color' | null;

export function AppearanceSection() {
  const { t } = useTranslation('profile');
  const { themeMode, setThemeMode, themeVariant } = useTheme();
  const languageLabel = useLanguagePreferenceLabel();
  const classItemDesign = useDesignStore((state) => state.classItemDesign);
  const setClassItemDesign = useDesignStore((state) => state.setClassItemDesign);
  const [sheet, setSheet] = useState<OpenSheet>(null);
  const close = () => setSheet(null);

  const cycleTheme = () => {
    const mode = nextThemeMode(themeMode);
    lightHaptic();
    setThemeMode(mode);
    void track(AnalyticsEvents.THEME_CHANGED, { mode, variant: themeVariant });
  };

  const swap = (label: string, onPress: () => void) => (
    <IconButton icon={swapHorizontal} label={label} onPress={onPress} size={20} color="var(--color-primary)" className={styles.swap} />
  );

  return (
    <SettingsSection title={t('appearance.title')}>
      <SettingsRow
        icon={MODE_ICONS[themeMode] ?? phonePortraitOutline}
        label={t('appearance.theme')}
        value={t(`appearance.themeModes.${themeMode}`)}
        trailing={swap(t('appearance.switchTheme'), cycleTheme)}
      />
      <SettingsRow icon={languageOutline} label={t('appearance.language')} value={languageLabel} onPress={() => setSheet('language')} />
      <SettingsRow
        icon={colorPaletteOutline}
        label={t('appearance.color')}
        value={
          <>
            <span className={styles.colorDot} aria-hidden />
            {t(`appearance.colors.${themeVariant}`)}
          </>
        }
        onPress={() => setSheet('color')}
      />
      <SettingsRow
        icon={gridOutline}
        label={t('appearance.classDesign')}
        value={t(`appearance.classDesigns.${classItemDesign}`)}
        trailing={swap(t('appearance.switchClassDesign'), () =>
          setClassItemDesign(classItemDesign === 'compact' ? 'classic' : 'compact'),
        )}
      />
      <AnalyticsConsentSwitch />
      {sheet === 'language' ? (
        <AppearanceSheet title={t('appearance.language')} onClose={close}>
          <LanguagePickerContent onClose={close} />
        </AppearanceSheet>
      ) : null}
      {sheet === 'color' ? (
        <AppearanceSheet title={t('appearance.chooseColor')} onClose={close}>
          <ColorVariantGrid onChosen={close} />
        </AppearanceSheet>
      ) : null}
    </SettingsSection>
  );
}
