import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { calendarClearOutline, refreshOutline } from 'ionicons/icons';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { IconButton } from '@/components/ui/IconButton';
import { ListView } from '@/components/ui/list/ListView';
import { StageItem } from '../card/StageItem';
import { useStages } from '../queries';
import type { Stage } from '../types';
import { upcomingStages } from './upcoming';
import styles from './Lists.module.css';

/** Every member's list of the workshops still to come. */
export function StagesScreen() {
  const { t } = useTranslation('stages');
  const navigate = useNavigate();
  const query = useStages();
  const items = useMemo(() => (query.data ? upcomingStages(query.data, new Date()) : undefined), [query.data]);

  return (
    <div className={styles.screen}>
      <DetailHeader
        title={t('title')}
        rightElement={<IconButton icon={refreshOutline} label={t('list.refresh')} onPress={() => void query.refetch()} />}
      />
      <div className={styles.body}>
        <ListView<Stage>
          header={<h2 className={styles.heading}>{t('list.heading')}</h2>}
          items={items}
          keyOf={(stage) => stage.id}
          renderItem={(stage) => <StageItem stage={stage} onPress={(s) => navigate(`/stage-modal?id=${s.id}`)} />}
          error={query.isError ? query.error : undefined}
          onRetry={() => void query.refetch()}
          empty={{ title: t('list.empty'), message: t('list.emptyMessage'), icon: calendarClearOutline }}
        />
      </div>
    </div>
  );
}
