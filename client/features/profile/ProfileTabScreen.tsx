import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { pencil } from 'ionicons/icons';
import { PageHeader } from '@/components/ui/PageHeader';
import { MyStatisticsSection } from '@/features/attendance/statistics/ProfileSections';
import { EmailVerificationBanner } from '@/features/auth/EmailVerificationBanner';
import { refreshUserProfile } from '@/features/auth/sessionActions';
import { CONTENT_MAX_WIDTH, useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { useProfileStore } from '@/stores/profileStore';
import { ProfilePhotoManager } from './photo/ProfilePhotoManager';
import { AccountActionsSection } from './tab/AccountActionsSection';
import { AccountInfoSection } from './tab/AccountInfoSection';
import { AppearanceSection } from './tab/AppearanceSection';
import { MyAcademySection } from './tab/MyAcademySection';
import { PersonalInfoSection } from './tab/PersonalInfoSection';
import { ProfileFooter } from './tab/ProfileFooter';
import { ProgressionSection } from './tab/ProgressionSection';
import { SportProfileSection } from './tab/SportProfileSection';
import styles from './tab/ProfileTab.module.css';

const WIDE_CONTENT = { maxWidth: CONTENT_MAX_WIDTH };

/** The signed-in user's own account: his data, his academy and his settings. */
export function ProfileTabScreen() {
  const { t } = useTranslation('profile');
  const navigate = useNavigate();
  const user = useProfileStore((state) => state.user);
  const { isMobile } = useResponsiveLayout();

  // The tab is drawn anew each time it is opened: bring the record up to date behind it.
  useEffect(() => {
    refreshUserProfile().catch(() => undefined);
  }, []);

  return (
    <div className={styles.screen}>
      <PageHeader
        title={t('tab.title')}
        variant="main"
        actionIcon={pencil}
        actionLabel={t('tab.actions.editProfile')}
        onActionPress={() => navigate('/edit-profile')}
      />
      {user ? (
        <div className={styles.content} style={isMobile ? undefined : WIDE_CONTENT}>
          {user.status === 'pending' ? <EmailVerificationBanner /> : null}
          <div className={styles.photo}>
            <ProfilePhotoManager size={120} editable />
          </div>
          <MyStatisticsSection userId={user.id} />
          <SportProfileSection user={user} />
          <AccountInfoSection user={user} />
          <PersonalInfoSection user={user} />
          <MyAcademySection />
          <ProgressionSection user={user} />
          <AppearanceSection />
          <AccountActionsSection />
          <ProfileFooter />
        </div>
      ) : null}
    </div>
  );
}
