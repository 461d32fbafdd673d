// The "Class actions" sheet: which actions a manager sees, in their order.
import type { EnrollmentState } from '../enrollmentState';
import type { ClassRecord } from '../types';
import { isCanceled } from '../schedule';
import type { ClassPermissions } from './permissions';
import { professorIdOf, teachesClass } from './permissions';

export type ManagerActionId =
  | 'edit'
  | 'addMaterial'
  | 'enroll'
  | 'assistants'
  | 'attendance'
  | 'cancel'
  | 'reactivate'
  | 'leaveAsStudent';

export interface ManagerAction {
  id: ManagerActionId;
  /** Where the action leads; absent for the ones the screen carries out itself. */
  href?: string;
  destructive?: boolean;
}

const query = (values: Record<string, string | number>) =>
  new URLSearchParams(Object.entries(values).map(([key, value]) => [key, String(value)])).toString();

export function getManagerActions(
  k: ClassRecord,
  academyId: number,
  userId: number | null,
  permissions: ClassPermissions,
  state: EnrollmentState,
): ManagerAction[] {
  const actions: ManagerAction[] = [];
  const studentIds = (k.students ?? []).map((s) => s.id);
  if (permissions.canEditClass) {
    actions.push({ id: 'edit', href: `/edit-class?${query({ id: k.id })}` });
    actions.push({ id: 'addMaterial' });
    actions.push({
      id: 'enroll',
      href: `/class-enroll-select?${query({ classId: k.id, academyId, enrolledIds: studentIds.join(',') })}`,
    });
  }
  if (permissions.canAssignAssistants) {
    const assistantIds = (k.assistants ?? []).map((a) => a.id).join(',');
    actions.push({
      id: 'assistants',
      href: `/add-assistant?${query({ classId: k.id, academyId, existingAssistantIds: assistantIds, professorId: professorIdOf(k) ?? '' })}`,
    });
  }
  if (permissions.canMarkAttendance && studentIds.length > 0) {
    actions.push({ id: 'attendance', href: `/attendance-modal?${query({ classId: k.id, academyId })}` });
  }
  if (permissions.canEditClass && state !== 'past') {
    actions.push(isCanceled(k) ? { id: 'reactivate' } : { id: 'cancel', destructive: true });
  }
  if (teachesClass(k, userId) && k.is_enrolled && k.enrollment_status !== 'canceled') {
    actions.push({ id: 'leaveAsStudent', destructive: true });
  }
  return actions;
}

/** The links of the "Add material" sheet. */
export function materialLinks(classId: number, academyId: number) {
  const q = query({ classId, academyId });
  return { create: `/add-class-material?${q}`, link: `/select-materials?${q}` };
}
