import { useTranslation } from 'react-i18next';
import { Navigate, useNavigate } from 'react-router';
import { calendarClearOutline, createOutline, refreshOutline, trashOutline } from 'ionicons/icons';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { Icon } from '@/components/ui/Icon';
import { IconButton } from '@/components/ui/IconButton';
import { ListView } from '@/components/ui/list/ListView';
import { StickyButton } from '@/components/ui/StickyButton';
import { useIsAcademyOwner } from '@/features/profile/useRoles';
import { StageItem } from '../card/StageItem';
import { useOwnerStages } from '../queries';
import type { Stage } from '../types';
import { editFormHref } from './upcoming';
import { useDeleteStageAction } from './useDeleteStageAction';
import styles from './Lists.module.css';

/** The active academy's workshops, whatever their review state, with edit and delete. */
export function OwnerStagesScreen() {
  const isOwner = useIsAcademyOwner();
  return isOwner ? <OwnerStages /> : <Navigate to="/(app)/(tabs)/owner" replace />;
}

function OwnerStages() {
  const { t } = useTranslation('stages');
  const navigate = useNavigate();
  const query = useOwnerStages();
  const askDelete = useDeleteStageAction();

  const count = query.data?.length ?? 0;
  const open = (stage: Stage) => navigate(`/stage-modal?id=${stage.id}`);

  return (
    <div className={styles.screen}>
      <DetailHeader
        title={t('owner.title')}
        hideBackOnWide
        fullWidth
        rightElement={<IconButton icon={refreshOutline} label={t('owner.refresh')} onPress={() => void query.refetch()} />}
      />
      <div className={styles.body}>
        <ListView<Stage>
          header={
            <div className={styles.intro}>
              <h2 className={styles.heading}>{t('owner.heading')}</h2>
              {query.data ? <p className={styles.count}>{t('owner.count', { count })}</p> : null}
            </div>
          }
          items={query.data}
          keyOf={(stage) => stage.id}
          renderItem={(stage) => (
            <StageItem
              stage={stage}
              onPress={open}
              actions={
                <>
                  <button type="button" className={styles.action} onClick={() => navigate(editFormHref(stage))}>
                    <Icon icon={createOutline} size={16} />
                    {t('owner.edit')}
                  </button>
                  <button type="button" className={`${styles.action} ${styles.danger}`} onClick={() => askDelete(stage)}>
                    <Icon icon={trashOutline} size={16} />
                    {t('owner.delete')}
                  </button>
                </>
              }
            />
          )}
          error={query.isError ? query.error : undefined}
          onRetry={() => void query.refetch()}
          empty={{ title: t('owner.empty'), icon: calendarClearOutline }}
        />
      </div>
      <StickyButton title={t('owner.new')} disabled={query.isPending} onPress={() => navigate('/stage-form')} />
    </div>
  );
}
