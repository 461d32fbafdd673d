// The task count on the agenda's navigation entry. The signed-in frame imports
// this module, so it holds the query and nothing of the agenda's screens.
import { registerBadgeSource } from '@/components/navigation/badges';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useTasks } from './queries';

export function usePendingTasksCount(): number | undefined {
  const academyId = useActiveAcademyId();
  return useTasks(academyId).data?.count;
}

registerBadgeSource('pendingTasks', usePendingTasksCount);
