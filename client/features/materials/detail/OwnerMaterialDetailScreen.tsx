import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { createOutline, trashOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { EmptyState } from '@/components/ui/list/ListStates';
import { useGoBack } from '@/components/ui/navigation';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import { Toast } from '@/components/ui/toast/toastStore';
import { MaterialRatingsSection } from '@/features/ratings/embeds';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { AnalyticsEvents, track } from '@/services/analytics';
import { longDate } from '../format';
import { NoAcademyMessage } from '../NoAcademyMessage';
import { useAcademyMaterialsQuery, useDeleteMaterial } from '../queries';
import type { Material } from '../types';
import { useCollapseSideNavigation } from '../useCollapseSideNavigation';
import { ContentCard, LinkCard, TagPills, VideoCard } from './MaterialSections';
import shared from '../Materials.module.css';

/** A manager's view of one material, with its ratings below. */
export function OwnerMaterialDetailScreen() {
  const academyId = useActiveAcademyId();
  useCollapseSideNavigation();
  if (academyId === null) return <NoAcademyMessage />;
  return <OwnerMaterialDetail academyId={academyId} />;
}

function OwnerMaterialDetail({ academyId }: { academyId: number }) {
  const { t, i18n } = useTranslation(['materials', 'common']);
  const { id } = useParams();
  const navigate = useNavigate();
  const goBack = useGoBack();
  const { isMobile } = useResponsiveLayout();
  const query = useAcademyMaterialsQuery(academyId);
  const material = query.data?.find((m) => String(m.id) === id);
  const remove = useDeleteMaterial(academyId);
  const [deleting, setDeleting] = useState(false);

  const viewed = useRef<number | null>(null);
  useEffect(() => {
    if (!material || viewed.current === material.id) return;
    viewed.current = material.id;
    void track(AnalyticsEvents.MATERIAL_VIEWED, { material_id: material.id, material_type: material.content_type ?? 'text' });
  }, [material]);

  const askDelete = (m: Material) =>
    Alert.alert(t('library.deleteTitle'), t('library.deleteMessage', { title: m.title }), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('common:buttons.delete'),
        style: 'destructive',
        onPress: () => {
          if (deleting) return;
          setDeleting(true);
          remove.mutate(m.id, {
            onSuccess: () => {
              void track(AnalyticsEvents.MATERIAL_DELETED, { material_id: m.id });
              Toast.show({ type: 'success', message: t('library.deleted') });
              goBack();
            },
            onError: (failure) => Toast.show({ type: 'error', message: errorMessageOr(failure, t('library.deleteFailed')) }),
            onSettled: () => setDeleting(false),
          });
        },
      },
    ]);

  if (!material) {
    return (
      <div className={shared.screen}>
        <DetailHeader title={t('detail.title')} />
        <div className={shared.body}>
          {query.isPending ? (
            <div role="status" aria-busy aria-label={t('common:loading')}>
              <SkeletonPlaceholder variant="line" height={28} />
              <SkeletonPlaceholder variant="section" height={160} style={{ marginTop: 12 }} />
            </div>
          ) : (
            <EmptyState title={t('detail.notFoundTitle')} message={t('detail.notFoundMessage')} />
          )}
        </div>
      </div>
    );
  }

  const actions = (
    <>
      <Button
        title={t('library.edit')}
        variant="secondary"
        size={isMobile ? 'medium' : 'small'}
        leftIcon={createOutline}
        onClick={() => navigate(`/material-form?mode=edit&id=${material.id}`)}
      />
      <Button
        title={deleting ? t('detail.deleting') : t('library.delete')}
        variant="outline-destructive"
        size={isMobile ? 'medium' : 'small'}
        leftIcon={trashOutline}
        disabled={deleting}
        onClick={() => askDelete(material)}
      />
    </>
  );

  return (
    <div className={shared.screen}>
      <DetailHeader title={material.title} rightElement={!isMobile ? <div className={shared.row}>{actions}</div> : undefined} />
      <div className={shared.wideBody}>
        <TagPills material={material} />
        <ContentCard material={material} />
        <VideoCard
          material={material}
          height={190}
          title={t('detail.youtubeVideo')}
          onPlay={() => void track(AnalyticsEvents.MATERIAL_VIDEO_PLAYED, { material_id: material.id })}
        />
        <LinkCard material={material} />
        <p className={shared.muted}>
          {t('detail.createdOn')} {longDate(material.created_at, i18n.language)}
        </p>
        <MaterialRatingsSection academyId={academyId} materialId={material.id} />
      </div>
      {isMobile ? <div className={shared.footerBar}>{actions}</div> : null}
    </div>
  );
}
