import { useTranslation } from 'react-i18next';
import { callOutline, earthOutline } from 'ionicons/icons';
import type { User } from '@/features/users/types';
import { SettingsRow, SettingsSection } from './SettingsList';

/** A two-letter code in the interface language ("FR" → "France"); anything else as stored. */
function countryName(country: string, language: string): string {
  if (!/^[A-Za-z]{2}$/.test(country)) return country;
  try {
    return new Intl.DisplayNames([language], { type: 'region' }).of(country.toUpperCase()) ?? country;
  } catch {
    return country;
  }
}

export function PersonalInfoSection({ user }: { user: User }) {
  const { t, i18n } = useTranslation('profile');
  if (!user.phoneNumber && !user.country) return null;
  return (
    <SettingsSection title={t('tab.personalInfo.title')}>
      {user.phoneNumber ? <SettingsRow icon={callOutline} label={t('tab.personalInfo.phone')} value={user.phoneNumber} selectable /> : null}
      {user.country ? (
        <SettingsRow icon={earthOutline} label={t('tab.personalInfo.country')} value={countryName(user.country, i18n.language)} />
      ) : null}
    </SettingsSection>
  );
}
