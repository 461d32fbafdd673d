import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { add } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { IconButton } from '@/components/ui/IconButton';
import { membershipState } from '@/features/academies/MembershipGate';
import { PendingAcademyView, PendingApprovalView } from '@/features/academies/MembershipViews';
import { useAcademyStatus, useIsAcademyManager, useIsPendingOrBlocked } from '@/features/profile/useRoles';
import { useProfileStore } from '@/stores/profileStore';
import { MaterialsLibraryContent } from './MaterialsLibraryContent';
import shared from '../Materials.module.css';

/** The Materials tab: the academy's library for every member, with actions for its managers. */
export function SupportsTabScreen() {
  const { t } = useTranslation('materials');
  const navigate = useNavigate();
  const activeAcademyId = useProfileStore((state) => state.activeAcademyId);
  const ownAcademyIsDraft = useProfileStore((state) => state.user?.academy?.draft === true);
  const pendingOrBlocked = useIsPendingOrBlocked();
  const status = useAcademyStatus();
  const isManager = useIsAcademyManager();
  const state = membershipState({ activeAcademyId, ownAcademyIsDraft, pendingOrBlocked });

  if (state === 'draft') return <PendingAcademyView />;
  if (state === 'waiting') return <PendingApprovalView status={status} />;
  if (state === 'none' || activeAcademyId === null) {
    return (
      <div className={shared.centered} data-testid="no-academy">
        <h2>{t('tab.noAcademyTitle')}</h2>
        <p className={shared.muted}>{t('tab.noAcademyMessage')}</p>
        <Button title={t('tab.noAcademyTitle')} onClick={() => navigate('/join-academy')} />
      </div>
    );
  }

  return (
    <div className={shared.screen}>
      <DetailHeader
        title={t('tab.title')}
        rightElement={
          isManager ? <IconButton icon={add} label={t('library.create')} onPress={() => navigate('/material-form?mode=create')} /> : undefined
        }
      />
      <div className={shared.wideBody}>
        <MaterialsLibraryContent academyId={activeAcademyId} routePrefix="/supports" canManage={isManager} emptyText={t('library.empty')} />
      </div>
    </div>
  );
}
