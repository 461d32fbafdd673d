import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import type { Stage, StageHostRequest, StageInput } from './types';

export const stagesApi = {
  getAllStages: () => payloadOf<Stage[]>(apiClient.get('/api/stages')),
  getStageById: (id: number) => payloadOf<Stage>(apiClient.get(`/api/stages/${id}`)),
  proposeStage: (data: StageInput) => payloadOf<Stage>(apiClient.post('/api/stages', data)),
  addConfirmedStage: (data: StageInput) => payloadOf<Stage>(apiClient.post('/api/stages/confirmed', data)),
  requestStage: (id: number, academyRequest: StageHostRequest) =>
    payloadOf<Stage>(apiClient.post(`/api/stages/${id}/request`, academyRequest)),
  validateStage: (id: number) => payloadOf<Stage>(apiClient.post(`/api/stages/${id}/validate`)),
  updateStage: (id: number, data: StageInput) => payloadOf<Stage>(apiClient.put(`/api/stages/${id}`, data)),
  deleteStage: (id: number) => apiClient.delete(`/api/stages/${id}`).then(() => undefined),
};
