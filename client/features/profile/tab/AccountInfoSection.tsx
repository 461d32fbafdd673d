import { useTranslation } from 'react-i18next';
import { format } from 'date-fns';
import { calendarOutline, mailOutline, personOutline, pricetagOutline, shieldCheckmarkOutline } from 'ionicons/icons';
import { useMfaStatus } from '@/features/auth/queries';
import type { User } from '@/features/users/types';
import { getDateFnsLocale } from '@/utils/dateLocale';
import { SettingsRow, SettingsSection } from './SettingsList';
import { categoryKey, fullNameText, hasAnyName } from './tabRules';
import styles from './ProfileTab.module.css';

function birthdayText(birthday: string, language: string): string | null {
  const date = new Date(birthday.length === 10 ? `${birthday}T12:00:00` : birthday);
  return Number.isNaN(date.getTime()) ? null : format(date, 'd MMMM yyyy', { locale: getDateFnsLocale(language) });
}

export function AccountInfoSection({ user }: { user: User }) {
  const { t, i18n } = useTranslation('profile');
  const mfa = useMfaStatus();
  const birthday = user.birthday ? birthdayText(user.birthday, i18n.language) : null;
  const knownCategory = categoryKey(user.category);
  const category = knownCategory ? t(knownCategory) : user.category || null;
  const mfaEnabled = mfa.data?.mfa_enabled === true;

  return (
    <SettingsSection title={t('tab.accountInfo.title')}>
      {hasAnyName(user.firstName, user.lastName) ? (
        <SettingsRow
          icon={personOutline}
          label={t('tab.accountInfo.fullName')}
          value={fullNameText(user.firstName, user.lastName) ?? t('tab.accountInfo.notProvided')}
        />
      ) : null}
      <SettingsRow icon={mailOutline} label={t('tab.accountInfo.email')} value={user.email} selectable />
      {birthday ? <SettingsRow icon={calendarOutline} label={t('tab.accountInfo.birthday')} value={birthday} /> : null}
      {category ? <SettingsRow icon={pricetagOutline} label={t('tab.accountInfo.category')} value={category} /> : null}
      <SettingsRow
        icon={shieldCheckmarkOutline}
        label={t('tab.accountInfo.mfa')}
        to={mfaEnabled ? '/mfa-disable' : '/mfa-setup'}
        value={
          mfa.isLoading ? (
            '...'
          ) : (
            <span className={mfaEnabled ? styles.success : styles.error}>
              <span className={styles.statusDot} aria-hidden />{' '}
              {mfaEnabled ? t('tab.accountInfo.mfaEnabled') : t('tab.accountInfo.mfaDisabled')}
            </span>
          )
        }
      />
    </SettingsSection>
  );
}
