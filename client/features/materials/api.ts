import { apiClient } from '@/services/apiClient';
import { dataOf, payloadOf } from '@/services/http/envelope';
import type { Material, MaterialInput, Tag, TagInput, TagUpdate } from './types';

const base = (academyId: number) => `/api/academies/${academyId}/materials`;
const nothing = () => undefined;

export interface MaterialSearch {
  q?: string;
  tags?: string;
}

export const materialsApi = {
  getTags: (academyId: number, includeInactive = false) =>
    dataOf<Tag[]>(apiClient.get(`${base(academyId)}/tags`, includeInactive ? { params: { include_inactive: 'true' } } : undefined)),
  createAcademyTag: (academyId: number, data: TagInput) => payloadOf<Tag>(apiClient.post(`${base(academyId)}/tags`, data)),
  updateAcademyTag: (academyId: number, tagId: number, data: TagUpdate) =>
    payloadOf<Tag>(apiClient.put(`${base(academyId)}/tags/${tagId}`, data)),
  deleteAcademyTag: (academyId: number, tagId: number) => apiClient.delete(`${base(academyId)}/tags/${tagId}`).then(nothing),

  getAcademyMaterials: (academyId: number, params: MaterialSearch = {}) => {
    const given = Object.fromEntries(Object.entries(params).filter(([, value]) => value));
    return payloadOf<Material[]>(
      apiClient.get(base(academyId), Object.keys(given).length > 0 ? { params: given } : undefined),
    );
  },
  getMaterial: (academyId: number, materialId: number) => payloadOf<Material>(apiClient.get(`${base(academyId)}/${materialId}`)),
  createMaterial: (academyId: number, data: MaterialInput) => payloadOf<Material>(apiClient.post(base(academyId), data)),
  updateMaterial: (academyId: number, materialId: number, data: MaterialInput) =>
    payloadOf<Material>(apiClient.put(`${base(academyId)}/${materialId}`, data)),
  deleteMaterial: (academyId: number, materialId: number) => apiClient.delete(`${base(academyId)}/${materialId}`).then(nothing),
  getClassMaterials: (classId: number) => payloadOf<Material[]>(apiClient.get(`/api/classes/${classId}/materials`)),
};
