import { useTranslation } from 'react-i18next';
import { barbellOutline, medalOutline, peopleOutline } from 'ionicons/icons';
import { getBeltColorLabel } from '@/features/belts/labels';
import type { User } from '@/features/users/types';
import { SettingsRow, SettingsSection } from './SettingsList';

export function ProgressionSection({ user }: { user: User }) {
  // The category names live with the member filters and the sign-up form.
  const { t, i18n } = useTranslation(['profile', 'members', 'auth']);
  if (!user.beltColor && !user.ageCategory && !user.weightCategory) return null;
  // Stored codes are named where a table knows them, else shown as stored.
  const named = (key: string, code: string) => (i18n.exists(key) ? t(key) : code);
  return (
    <SettingsSection title={t('tab.progression.title')}>
      {user.beltColor ? <SettingsRow icon={medalOutline} label={t('tab.progression.belt')} value={getBeltColorLabel(user.beltColor)} /> : null}
      {user.ageCategory ? (
        <SettingsRow
          icon={peopleOutline}
          label={t('tab.progression.ageCategory')}
          value={named(`members:ageCategories.${user.ageCategory}`, user.ageCategory)}
        />
      ) : null}
      {user.weightCategory ? (
        <SettingsRow
          icon={barbellOutline}
          label={t('tab.progression.weightCategory')}
          value={named(`auth:signup.weightCategories.${user.weightCategory}`, user.weightCategory)}
        />
      ) : null}
    </SettingsSection>
  );
}
