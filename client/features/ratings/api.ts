import { apiClient } from '@/services/apiClient';
import { isApiError } from '@/services/http/apiError';
import { payloadOf, unwrapEnvelope } from '@/services/http/envelope';
import { toMyRating, type ServerMyRating } from './logic/myRating';
import type {
  ClassRatingAverage,
  ClassStudentSummary,
  MaterialClassRow,
  MaterialClassStats,
  MaterialClassStudentRating,
  MaterialRatingOverview,
  MaterialStudentClassRating,
  MaterialStudentRow,
  MyRating,
  RatingEntry,
  StudentClassRating,
} from './types';

const classMaterial = (classId: number, materialId: number) => `/api/classes/${classId}/materials/${materialId}/ratings`;
const academyMaterial = (academyId: number, materialId: number) =>
  `/api/academies/${academyId}/materials/${materialId}/ratings`;

/** The rating operations of the materials service. */
export const materialRatingsApi = {
  rateClassMaterial: async (classId: number, materialId: number, entries: RatingEntry[]): Promise<MyRating | null> => {
    const body = await payloadOf<ServerMyRating>(apiClient.post(classMaterial(classId, materialId), entries));
    return toMyRating(body, classId, materialId);
  },
  /** None when nothing was rated there (a 404 included); other failures reach the caller. */
  getMyRating: async (classId: number, materialId: number): Promise<MyRating | null> => {
    try {
      const response = await apiClient.get(classMaterial(classId, materialId));
      return toMyRating(unwrapEnvelope<ServerMyRating>(response.data), classId, materialId);
    } catch (error) {
      if (isApiError(error) && error.status === 404) return null;
      throw error;
    }
  },
  getRatingAverage: (classId: number, materialId: number) =>
    payloadOf<ClassRatingAverage>(apiClient.get(`${classMaterial(classId, materialId)}/average`)),
  getRatingsList: (classId: number, materialId: number) =>
    payloadOf<MaterialClassStats>(apiClient.get(`${classMaterial(classId, materialId)}/list`)),
  getAcademyMaterialRatingAverage: (academyId: number, materialId: number) =>
    payloadOf<ClassRatingAverage>(apiClient.get(`${academyMaterial(academyId, materialId)}/average`)),
  getAcademyMaterialRatingsList: (academyId: number, materialId: number) =>
    payloadOf<MaterialClassStats>(apiClient.get(`${academyMaterial(academyId, materialId)}/list`)),
  getMaterialRatingOverview: (academyId: number, materialId: number) =>
    payloadOf<MaterialRatingOverview | null>(apiClient.get(`${academyMaterial(academyId, materialId)}/overview`)),
  getMaterialClassesList: (academyId: number, materialId: number, page = 1, limit = 20) =>
    payloadOf<MaterialClassRow[]>(
      apiClient.get(`${academyMaterial(academyId, materialId)}/classes?page=${page}&limit=${limit}`),
    ),
  getMaterialClassStudents: (academyId: number, materialId: number, classId: number) =>
    payloadOf<MaterialClassStudentRating[]>(
      apiClient.get(`${academyMaterial(academyId, materialId)}/classes/${classId}/students`),
    ),
  getMaterialStudentsList: (academyId: number, materialId: number, page = 1, limit = 20) =>
    payloadOf<MaterialStudentRow[]>(
      apiClient.get(`${academyMaterial(academyId, materialId)}/users?page=${page}&limit=${limit}`),
    ),
  getMaterialStudentClasses: (academyId: number, materialId: number, userId: number) =>
    payloadOf<MaterialStudentClassRating[]>(
      apiClient.get(`${academyMaterial(academyId, materialId)}/users/${userId}/classes`),
    ),
};

/** The rating reads of the classes service. */
export const classRatingsApi = {
  getClassRatingAverage: (classId: number) =>
    payloadOf<ClassRatingAverage>(apiClient.get(`/api/classes/${classId}/ratings/average`)),
  getClassStudentsSummary: (classId: number) =>
    payloadOf<ClassStudentSummary[]>(apiClient.get(`/api/classes/${classId}/ratings/summary`)),
  getStudentRatings: (classId: number, studentId: number) =>
    payloadOf<StudentClassRating[]>(apiClient.get(`/api/classes/${classId}/students/${studentId}/ratings`)),
};
