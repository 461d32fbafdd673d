import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { Navigate, useNavigate, useSearchParams } from 'react-router';
import { UserRoleStatus } from '@/features/academies/types';
import { useActiveAcademyId, useIsAcademyOwner } from '@/features/profile/useRoles';
import { DEFAULT_USER_FILTERS } from './filters';
import { MemberListScreen } from './MemberListScreen';

/** The owner's member list; `?status=pending_for_approval` opens it on the join requests. */
export function OwnerUsersScreen() {
  const { t } = useTranslation(['members', 'owner']);
  const navigate = useNavigate();
  const [params] = useSearchParams();
  const isOwner = useIsAcademyOwner();
  const academyId = useActiveAcademyId();
  const pending = params.get('status') === UserRoleStatus.PendingForApproval;
  const initialFilters = useMemo(() => (pending ? { ...DEFAULT_USER_FILTERS, status: [UserRoleStatus.PendingForApproval] } : DEFAULT_USER_FILTERS), [pending]);

  if (!isOwner) return <Navigate to="/(app)/(tabs)/owner" replace />;

  const openForm = () => {
    const form = new URLSearchParams({
      hideAcademySelection: 'true',
      defaultAcademyId: String(academyId ?? ''),
      canToggleManaged: 'false',
      isManaged: 'true',
    });
    navigate(`/user-form?${form}`);
  };

  return (
    <MemberListScreen
      // A new status in the address starts the list over with its own filters.
      key={pending ? 'pending' : 'all'}
      kind="owner"
      title={pending ? t('owner:menu.pendingApproval') : t('owner:menu.users')}
      academyId={academyId}
      viewerIsOwner
      initialFilters={initialFilters}
      showBack={params.get('from') === 'dashboard'}
      onNewUser={openForm}
    />
  );
}
