import { useState, type ComponentType, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { checkmarkCircle } from 'ionicons/icons';
import { useQueryClient } from '@tanstack/react-query';
import { COLOR_NAMES, Colors, THEME_VARIANT_NAMES, THEME_VARIANTS } from '@/constants/Colors';
import { useTheme } from '@/components/theme/useTheme';
import { useToast } from '@/hooks/useToast';
import { Alert } from '@/components/ui/alert/alertStore';
import { Avatar } from '@/components/ui/Avatar';
import { BELT_COLORS } from '@/features/belts/catalogue';
import { Button, type ButtonVariant } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { DatePicker } from '@/components/ui/datePicker/DatePicker';
import { FormError } from '@/components/ui/FormError';
import { PageHeader } from '@/components/ui/PageHeader';
import { PhoneInput } from '@/components/ui/PhoneInput';
import { safeLocalStorage } from '@/components/ui/safeStorage';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import * as Text from '@/components/ui/Text';
import styles from './DesignScreen.module.css';

/** The secure-storage entry of an older session format; the live session key is never touched here. */
export const LEGACY_AUTH_STORAGE_KEY = 'matwise-legacy-auth-storage';

const TYPE_SAMPLES: Array<[string, ComponentType<Text.TextProps>]> = [
  ['H1', Text.H1],
  ['H2', Text.H2],
  ['H3', Text.H3],
  ['H4', Text.H4],
  ['P1', Text.P1],
  ['P1Medium', Text.P1Medium],
  ['P1Bold', Text.P1Bold],
  ['P2', Text.P2],
  ['P2Bold', Text.P2Bold],
  ['P3', Text.P3],
  ['P3Bold', Text.P3Bold],
  ['P4', Text.P4],
  ['P4Bold', Text.P4Bold],
  ['Overline', Text.Overline],
];

const BUTTON_VARIANTS: ButtonVariant[] = ['primary', 'secondary', 'success', 'error', 'warning', 'destructive', 'outline-destructive'];

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className={styles.section}>
      <Text.Overline>{title}</Text.Overline>
      <div className={styles.card}>{children}</div>
    </section>
  );
}

function Tool({ title, detail, action }: { title: string; detail?: string; action: ReactNode }) {
  return (
    <div className={styles.tool}>
      <div className={styles.toolText}>
        <Text.P2Bold>{title}</Text.P2Bold>
        {detail ? <Text.P4>{detail}</Text.P4> : null}
      </div>
      <div className={styles.toolButton}>{action}</div>
    </div>
  );
}

function ThrowOnDraw(): never {
  throw new Error('Drawing error requested from the design page');
}

export function DesignScreen() {
  const { t } = useTranslation();
  const { theme, themeMode, setThemeMode, themeVariant, setThemeVariant, isDark } = useTheme();
  const queryClient = useQueryClient();
  const toast = useToast();
  const [throwNow, setThrowNow] = useState(false);
  const [sampleDate, setSampleDate] = useState('');
  const [samplePhone, setSamplePhone] = useState('');
  const later = t('common:design.tools.availableLater');

  const confirmThen = (title: string, message: string, run: () => void) =>
    Alert.alert(title, message, [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      { text: t('common:buttons.delete'), style: 'destructive', onPress: run },
    ]);

  return (
    <div className={styles.screen}>
      {throwNow ? <ThrowOnDraw /> : null}
      <PageHeader title={t('common:design.title')} />
      <div className={styles.content}>
        <Section title={t('common:design.appearance')}>
          <div className={styles.row}>
            <div>
              <Text.P2Bold>{t('common:design.darkMode')}</Text.P2Bold>
              <Text.P4>{t('common:design.currentMode', { mode: t(`common:design.modes.${themeMode}`) })}</Text.P4>
            </div>
            <input
              type="checkbox"
              role="switch"
              className={styles.switch}
              checked={isDark}
              aria-label={t('common:design.darkMode')}
              onChange={(event) => setThemeMode(event.target.checked ? 'dark' : 'light')}
            />
          </div>
          <div className={styles.variants} role="radiogroup" aria-label={t('common:design.variants')}>
            {THEME_VARIANTS.map((variant) => {
              const current = variant === themeVariant;
              const palette = Colors[variant][isDark ? 'dark' : 'light'];
              return (
                <button
                  key={variant}
                  type="button"
                  role="radio"
                  aria-checked={current}
                  className={`${styles.variant} ${current ? styles.variantCurrent : ''}`}
                  onClick={() => setThemeVariant(variant)}
                >
                  <span className={styles.swatch} style={{ background: palette.primary }} />
                  <span className={styles.variantName}>{THEME_VARIANT_NAMES[variant]}</span>
                  {current ? <Icon icon={checkmarkCircle} size={18} className={styles.check} /> : null}
                </button>
              );
            })}
          </div>
        </Section>

        <Section title={t('common:design.typography')}>
          {TYPE_SAMPLES.map(([name, Sample]) => (
            <div key={name} className={styles.typeRow}>
              <span className={styles.code}>{name}</span>
              <Sample numberOfLines={1}>{t('common:design.sampleText')}</Sample>
            </div>
          ))}
        </Section>

        <Section title={t('common:design.colors')}>
          <div className={styles.colours}>
            {COLOR_NAMES.map((name) => (
              <div key={name} className={styles.colour}>
                <span className={styles.colourSwatch} style={{ background: theme[name] }} />
                <span className={styles.colourText}>
                  <span className={styles.colourName}>{name}</span>
                  <span className={styles.colourValue}>{theme[name]}</span>
                </span>
              </div>
            ))}
          </div>
        </Section>

        <Section title={t('common:design.beltColors')}>
          <div className={styles.belts}>
            {BELT_COLORS.map((code) => (
              <div key={code} className={styles.belt}>
                <Avatar size="small" beltColor={code} />
                <span className={styles.beltName}>{t(`common:beltColors.${code}`)}</span>
              </div>
            ))}
          </div>
        </Section>

        <Section title={t('common:design.buttons')}>
          <div className={styles.buttons}>
            {BUTTON_VARIANTS.map((variant) => (
              <Button key={variant} variant={variant} size="small" title={variant} />
            ))}
          </div>
          <div className={styles.buttons}>
            <Button size="medium" title={t('common:design.loadingSample')} loading />
            <Button size="medium" variant="secondary" title={t('common:design.disabledSample')} disabled />
          </div>
        </Section>

        <Section title={t('common:design.fields')}>
          <DatePicker label={t('common:design.dateSample')} mode="datetime" value={sampleDate} onChange={setSampleDate} />
          <PhoneInput label={t('common:design.phoneSample')} value={samplePhone} onChange={setSamplePhone} />
          <FormError message={t('common:design.sampleText')} />
        </Section>

        <Section title={t('common:design.feedback')}>
          <div className={styles.skeletons}>
            <SkeletonPlaceholder variant="circle" />
            <div className={styles.skeletonLines}>
              <SkeletonPlaceholder variant="line" width="70%" />
              <SkeletonPlaceholder variant="line" width="40%" height={14} />
            </div>
          </div>
          <div className={styles.buttons}>
            <Button size="small" variant="success" title={t('common:design.toastSuccess')} onClick={() => toast.success(t('common:design.sampleText'))} />
            <Button size="small" variant="error" title={t('common:design.toastError')} onClick={() => toast.error(t('common:design.sampleText'))} />
            <Button size="small" variant="secondary" title={t('common:design.toastInfo')} onClick={() => toast.info(t('common:design.sampleText'))} />
            <Button
              size="small"
              variant="secondary"
              title={t('common:design.showAlert')}
              onClick={() =>
                Alert.alert(t('common:design.showAlert'), t('common:design.sampleText'), [
                  { text: t('common:buttons.cancel'), style: 'cancel' },
                  { text: t('common:buttons.ok') },
                ])
              }
            />
          </div>
        </Section>

        <Section title={t('common:design.tools.title')}>
          <Tool
            title={t('common:design.tools.session')}
            detail={later}
            action={<Button size="small" variant="secondary" title={t('common:design.tools.refreshNow')} disabled />}
          />
          <Tool
            title={t('common:design.tools.clearCache')}
            detail={t('common:design.tools.clearCacheDetail')}
            action={
              <Button
                size="small"
                variant="outline-destructive"
                title={t('common:design.tools.clear')}
                onClick={() =>
                  confirmThen(t('common:design.tools.clearCache'), t('common:design.tools.clearCacheConfirm'), () => {
                    queryClient.clear();
                    toast.success(t('common:design.tools.cacheCleared'));
                  })
                }
              />
            }
          />
          <Tool
            title={t('common:design.tools.legacyStorage')}
            detail={LEGACY_AUTH_STORAGE_KEY}
            action={
              <Button
                size="small"
                variant="outline-destructive"
                title={t('common:buttons.delete')}
                onClick={() =>
                  confirmThen(t('common:design.tools.legacyStorage'), t('common:design.tools.legacyStorageConfirm'), () => {
                    safeLocalStorage.remove(LEGACY_AUTH_STORAGE_KEY);
                    toast.success(t('common:design.tools.legacyStorageDeleted'));
                  })
                }
              />
            }
          />
          <Tool
            title={t('common:design.tools.ownerMarkers')}
            detail={later}
            action={<Button size="small" variant="secondary" title={t('common:design.tools.reset')} disabled />}
          />
          <Tool
            title={t('common:design.tools.ratingPrompts')}
            detail={later}
            action={<Button size="small" variant="secondary" title={t('common:design.tools.reset')} disabled />}
          />
          <Tool
            title={t('common:design.tools.drawingError')}
            detail={t('common:design.tools.drawingErrorDetail')}
            action={<Button size="small" variant="warning" title={t('common:design.tools.throw')} onClick={() => setThrowNow(true)} />}
          />
        </Section>
      </div>
    </div>
  );
}
