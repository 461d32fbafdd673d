// Kept small: the signed-in frame loads this for the task count on the navigation.
import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useLanguageStore } from '@/stores/languageStore';
import { tasksApi } from './api';
import { taskKeys } from './keys';

const TASKS_FRESH_MS = 3 * 60_000;

/** The academy's tasks for the signed-in user, worded by the server in the UI language. */
export function useTasks(academyId: number | null) {
  const language = useLanguageStore((state) => state.currentLanguage);
  return useQuery({
    queryKey: taskKeys.list(academyId ?? 0, language),
    queryFn: () => tasksApi.getTasks(academyId!),
    enabled: academyId !== null,
    staleTime: TASKS_FRESH_MS,
  });
}

/** A dismissal that failed may still have gone through: the list is asked again either way. */
export function useDismissTask() {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: (taskId: string) => tasksApi.dismissTask(taskId),
    onSettled: () => qc.invalidateQueries({ queryKey: taskKeys.all() }),
  });
}
