import { useTranslation } from 'react-i18next';
import type { User } from '@/features/users/types';
import { YesNo } from './LabelText';
import { frenchLongDate } from './memberProfileRules';
import { InfoRows, ProfileCard } from './ProfileCard';

/** His academy; owners also see whether his membership is active. */
export function AcademyCard({ user, viewerIsOwner }: { user: User; viewerIsOwner: boolean }) {
  const { t } = useTranslation('profile');
  return (
    <ProfileCard title={t('userProfile.academy.title')} testId="profile-academy">
      <InfoRows
        rows={[
          [t('userProfile.academy.name'), user.academy?.name || null],
          [t('userProfile.academy.activeMembership'), viewerIsOwner ? <YesNo value={user.activeMembership === true} /> : null],
          [t('userProfile.academy.memberSince'), frenchLongDate(user.createdAt)],
        ]}
      />
    </ProfileCard>
  );
}
