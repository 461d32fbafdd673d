import { useTranslation } from 'react-i18next';
import { createOutline, documentTextOutline, logOutOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { signOut } from '@/features/auth/sessionActions';
import { useOnboardingStore } from '@/stores/onboardingStore';
import { SettingsRow, SettingsSection } from './SettingsList';

export function AccountActionsSection() {
  const { t } = useTranslation(['profile', 'common']);

  const logOut = () => {
    // The next start then offers the sign-in screen rather than the sign-up one.
    useOnboardingStore.getState().setHasEverLoggedIn();
    Alert.alert(t('tab.actions.logout'), t('tab.actions.logoutConfirm'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      { text: t('tab.actions.logout'), style: 'destructive', onPress: () => void signOut().catch(() => undefined) },
    ]);
  };

  return (
    <SettingsSection title={t('tab.actions.title')}>
      <SettingsRow icon={createOutline} label={t('tab.actions.editProfile')} to="/edit-profile" />
      <SettingsRow icon={documentTextOutline} label={t('tab.actions.releaseNotes')} to="/changelog" />
      <SettingsRow icon={logOutOutline} label={t('tab.actions.logout')} onPress={logOut} tone="error" />
    </SettingsSection>
  );
}
