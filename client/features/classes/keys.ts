// Query keys of the classes. Other resources refresh these exact values
// (["classes", …] after an attendance change), so they keep their shape.
import type { UserClassFilters } from './api';

export const classKeys = {
  all: () => ['classes'] as const,
  academy: (academyId: number, startDate?: string, endDate?: string, perPage?: number) =>
    ['classes', 'academy', academyId, startDate, endDate, perPage] as const,
  everything: () => ['classes', 'all'] as const,
  one: (academyId: number, classId: number) => ['classes', academyId, classId] as const,
  ownerAll: () => ['owner-classes'] as const,
  owner: (academyId: number) => ['owner-classes', academyId] as const,
  assistants: (classId: number) => ['assistant-professors', classId] as const,
  userClassesOf: (academyId: number, userId: number) => ['user-classes', academyId, userId] as const,
  userClasses: (academyId: number, userId: number, filters: UserClassFilters) =>
    ['user-classes', academyId, userId, filters] as const,
  materials: (classId: number) => ['class-materials', classId] as const,
  recurrenceRules: (academyId: number) => ['recurrence-rules', academyId] as const,
  ownerRecurrenceRules: (academyId: number) => ['owner-recurrence-rules', academyId] as const,
};
