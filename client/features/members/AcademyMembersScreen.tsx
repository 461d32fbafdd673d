import { useTranslation } from 'react-i18next';
import { useActiveAcademyId, useIsAcademyOwner } from '@/features/profile/useRoles';
import { DEFAULT_USER_FILTERS } from './filters';
import { MemberListScreen } from './MemberListScreen';

/** Every member of the active academy; only its owner gets the actions. */
export function AcademyMembersScreen() {
  const { t } = useTranslation('members');
  const isOwner = useIsAcademyOwner();
  const academyId = useActiveAcademyId();
  return (
    <MemberListScreen
      kind="academy"
      title={t('academyMembers.title')}
      academyId={academyId}
      viewerIsOwner={isOwner}
      initialFilters={DEFAULT_USER_FILTERS}
      showBack
    />
  );
}
