import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { checkmarkDoneCircleOutline, refreshOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { IconButton } from '@/components/ui/IconButton';
import { ListView } from '@/components/ui/list/ListView';
import { useActiveAcademyId, useIsManager } from '@/features/profile/useRoles';
import { useAcademyTimeZone } from '@/features/recurrence/useAcademyTimeZone';
import { normalizeRoutePath } from '@/router/normalizeRoutePath';
import type { Task } from '../types';
import { deeplinkPath, parseDeeplink } from './deeplink';
import { useDismissTask, useTasks } from './queries';
import { TaskCard } from './TaskCard';
import styles from './Tasks.module.css';

const PLACEHOLDER_CARDS = 4;

/** The user's tasks in the active academy, in the order the server gives them. */
export function TodoListView() {
  const { t } = useTranslation(['agenda', 'common']);
  const navigate = useNavigate();
  const academyId = useActiveAcademyId();
  const isManager = useIsManager();
  const timeZone = useAcademyTimeZone();
  const tasks = useTasks(academyId);
  const dismiss = useDismissTask();

  const open = (task: Task) => {
    const target = parseDeeplink(task.deeplink);
    navigate(deeplinkPath({ ...target, route: normalizeRoutePath(target.route) }));
  };

  const askDismiss = (task: Task) =>
    Alert.alert(t('tasks.dismiss.title'), t('tasks.dismiss.message'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      { text: t('tasks.dismiss.button'), style: 'destructive', onPress: () => dismiss.mutate(task.id) },
    ]);

  return (
    <div className={styles.screen} data-testid="todo-list">
      <ListView
        header={
          <div className={styles.toolbar}>
            <IconButton
              icon={refreshOutline}
              label={t('tasks.refresh')}
              onPress={() => void tasks.refetch()}
              size={20}
              className={tasks.isFetching ? styles.spinning : undefined}
            />
          </div>
        }
        items={tasks.data?.tasks}
        keyOf={(task) => task.id}
        renderItem={(task) => <TaskCard task={task} timeZone={timeZone} onOpen={open} onDismiss={askDismiss} />}
        error={tasks.isError ? tasks.error : undefined}
        onRetry={() => void tasks.refetch()}
        skeletonRows={PLACEHOLDER_CARDS}
        empty={{
          title: t('tasks.empty.title'),
          message: isManager ? t('tasks.empty.manager') : t('tasks.empty.member'),
          icon: checkmarkDoneCircleOutline,
        }}
      />
    </div>
  );
}
