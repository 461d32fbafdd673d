import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import type { AssistantList, ClassChanges, ClassNote, ClassPage, ClassRecord, ClassVideo } from './types';

export interface AcademyClassParams {
  page?: number;
  per_page?: number;
  /** "YYYY-MM-DD" (or a date-time whose day is meant): the academy-local first day. */
  start_date?: string;
  /** The academy-local last day, included. */
  end_date?: string;
  rated_filter?: string;
}

export interface UserClassFilters {
  start_date?: string;
  end_date?: string;
  status?: string;
  exclude_booked?: boolean;
  sport_id?: number;
}

const given = (params: object) =>
  Object.fromEntries(Object.entries(params).filter(([, value]) => value !== undefined && value !== null && value !== ''));

const one = (classId: number) => `/api/classes/${classId}`;
const nothing = () => undefined;

export const classesApi = {
  getAllClasses: () => payloadOf<ClassRecord[]>(apiClient.get('/api/classes')),
  getClassesByAcademy: (academyId: number, params: AcademyClassParams = {}) =>
    payloadOf<ClassRecord[]>(apiClient.get(`/api/academies/${academyId}/classes`, { params: given(params) })),
  getClassById: (_academyId: number, classId: number) => payloadOf<ClassRecord>(apiClient.get(one(classId))),
  updateClass: (classId: number, data: ClassChanges) => payloadOf<ClassRecord>(apiClient.put(one(classId), data)),
  deleteClass: (classId: number) => apiClient.delete(one(classId)).then(nothing),
  cancelClass: (classId: number, reason: string) => apiClient.post(`${one(classId)}/cancel`, { reason }).then(nothing),
  reactivateClass: (classId: number) => apiClient.post(`${one(classId)}/reactivate`).then(nothing),
  joinClass: (classId: number) => apiClient.post(`${one(classId)}/join`).then(nothing),
  leaveClass: (classId: number) => apiClient.post(`${one(classId)}/leave`).then(nothing),
  assignUserToClass: (academyId: number, userId: number, classId: number) =>
    apiClient.post(`/api/academies/${academyId}/users/${userId}/classes/${classId}/join`).then(nothing),
  createClassFromRecurrence: (academyId: number, ruleId: number, classDate: string) =>
    payloadOf<ClassRecord>(
      apiClient.put(`/api/academies/${academyId}/recurrence-rules/${ruleId}/classes`, { class_date: classDate }),
    ),
  addVideo: (classId: number, video: { title?: string; url: string }) =>
    payloadOf<ClassVideo>(apiClient.post(`${one(classId)}/videos`, video)),
  updateClassNotes: (classId: number, text: string) =>
    payloadOf<ClassNote>(apiClient.put(`${one(classId)}/notes`, { notes: text })),
  updateClassNoteById: (classId: number, noteId: number, text: string) =>
    payloadOf<ClassNote>(apiClient.put(`${one(classId)}/notes/${noteId}`, { notes: text })),
  deleteClassNote: (classId: number, noteId: number) =>
    apiClient.delete(`${one(classId)}/notes/${noteId}`).then(nothing),
  getAssistantProfessors: (classId: number) =>
    payloadOf<AssistantList>(apiClient.get(`${one(classId)}/assistant-professors`)),
  addAssistantProfessor: (classId: number, userId: number) =>
    apiClient.post(`${one(classId)}/assistant-professors`, { userId }).then(nothing),
  addAssistantProfessorsBulk: (classId: number, userIds: number[]) =>
    apiClient.post(`${one(classId)}/assistant-professors/bulk`, { userIds }).then(nothing),
  removeAssistantProfessor: (classId: number, userId: number) =>
    apiClient.delete(`${one(classId)}/assistant-professors/${userId}`).then(nothing),
  /** The whole body, `{data, meta: {total}}`, not unwrapped. */
  getUserClasses: (academyId: number, userId: number, params: UserClassFilters & { page?: number; per_page?: number }) =>
    apiClient
      .get(`/api/academies/${academyId}/users/${userId}/classes`, { params: given(params) })
      .then((r) => r.data as ClassPage),
};
