import type { ClassChanges, ClassRecord } from '@/features/classes/types';
import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import type { AutoEnrolledMember, RecurrenceRule, RuleBody } from './types';

const rules = (academyId: number) => `/api/academies/${academyId}/recurrence-rules`;
const rule = (academyId: number, ruleId: number) => `${rules(academyId)}/${ruleId}`;
const nothing = () => undefined;

export const recurrenceApi = {
  getRecurrenceRules: (academyId: number) => payloadOf<RecurrenceRule[]>(apiClient.get(rules(academyId))),
  createRecurrenceRule: (academyId: number, body: RuleBody) =>
    payloadOf<RecurrenceRule>(apiClient.post(rules(academyId), body)),
  updateRecurrenceRule: (academyId: number, ruleId: number, body: RuleBody) =>
    payloadOf<RecurrenceRule>(apiClient.put(rule(academyId, ruleId), body)),
  deleteRecurrenceRule: (academyId: number, ruleId: number) => apiClient.delete(rule(academyId, ruleId)).then(nothing),
  getClassesByRecurrenceRule: (academyId: number, ruleId: number) =>
    payloadOf<ClassRecord[]>(apiClient.get(`${rule(academyId, ruleId)}/classes`)),
  joinRecurringClass: (academyId: number, ruleId: number, classDate?: string) =>
    apiClient
      .post(`${rule(academyId, ruleId)}/classes/join`, {
        recurrence_id: ruleId,
        ...(classDate ? { class_date: classDate } : {}),
      })
      .then(nothing),
  updateClassFromRule: (academyId: number, ruleId: number, classId: number, data: ClassChanges) =>
    payloadOf<ClassRecord>(apiClient.put(`${rule(academyId, ruleId)}/classes/${classId}`, data)),
  cancelClassFromRule: (academyId: number, ruleId: number, classId: number, reason?: string) =>
    apiClient
      .delete(`${rule(academyId, ruleId)}/classes/${classId}`, reason ? { body: { reason } } : undefined)
      .then(nothing),
  getAutoEnrollStudents: (academyId: number, ruleId: number) =>
    payloadOf<AutoEnrolledMember[]>(apiClient.get(`${rule(academyId, ruleId)}/auto-enroll-students`)),
  addAutoEnrollStudent: (academyId: number, ruleId: number, userId: number) =>
    apiClient.post(`${rule(academyId, ruleId)}/auto-enroll-students`, { UserIDs: [userId] }).then(nothing),
  removeAutoEnrollStudent: (academyId: number, ruleId: number, userId: number) =>
    apiClient.delete(`${rule(academyId, ruleId)}/auto-enroll-students/${userId}`).then(nothing),
};
