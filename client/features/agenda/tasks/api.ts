import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import type { TaskList } from '../types';

export const tasksApi = {
  getTasks: (academyId: number) =>
    payloadOf<TaskList>(apiClient.get('/api/users/me/tasks', { params: { academy_id: academyId } })),
  // Ids are keys such as "mark_attendance:812": the colon must not reach the path as is.
  dismissTask: (taskId: string) =>
    apiClient.post(`/api/users/me/tasks/${encodeURIComponent(taskId)}/dismiss`).then(() => undefined),
};
