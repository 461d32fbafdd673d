import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { addOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { StickyButton } from '@/components/ui/StickyButton';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { NoAcademyMessage } from '../NoAcademyMessage';
import { useCollapseSideNavigation } from '../useCollapseSideNavigation';
import { MaterialsLibraryContent } from './MaterialsLibraryContent';
import shared from '../Materials.module.css';

/** The managers' library, with creation. */
export function OwnerMaterialsScreen() {
  const { t } = useTranslation('materials');
  const navigate = useNavigate();
  const academyId = useActiveAcademyId();
  const { isMobile } = useResponsiveLayout();
  useCollapseSideNavigation();
  const create = () => navigate('/material-form?mode=create');

  if (academyId === null) return <NoAcademyMessage />;
  return (
    <div className={shared.screen}>
      <DetailHeader
        title={t('owner.title')}
        hideBackOnWide
        fullWidth
        rightElement={!isMobile ? <Button title={t('library.create')} size="small" leftIcon={addOutline} onClick={create} /> : undefined}
      />
      <div className={shared.wideBody}>
        <MaterialsLibraryContent academyId={academyId} routePrefix="/owner/materials" canManage emptyText={t('owner.empty')} />
      </div>
      {isMobile ? <StickyButton title={t('library.create')} onPress={create} /> : null}
    </div>
  );
}
