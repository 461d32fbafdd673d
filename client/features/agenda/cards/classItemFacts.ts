import { isUserEnrolled } from '@/features/classes/lists/cardFacts';
import {
  classEnrollmentState,
  isFull,
  occurrenceEnrollmentState,
  participantCount,
  type EnrollmentState,
} from '@/features/classes/enrollmentState';
import { classEnd, eventDate, hasTitle, isCanceled, isMoved } from '@/features/classes/schedule';
import { personName, type ClassPerson, type Difficulty } from '@/features/classes/types';
import type { Occurrence, RecurrenceRule } from '@/features/recurrence/types';
import { isClass, type AgendaClass } from '../types';

const DEFAULT_DURATION_MIN = 60;

/** What the user is to the class, whatever its time: it decides the marks on the right. */
export type ClassRole = 'professor' | 'assistant' | 'attended' | 'enrolled' | null;

/** Colour of the card's left stripe. */
export type StripeTone = 'error' | 'success' | 'warning' | 'muted' | 'primary';

export type StatusTag = 'canceled' | 'completed' | 'full' | null;

/** What the right-hand side shows: the join button or one mark. */
export type RightMark = 'join' | 'toRate' | 'enrolled' | 'professor' | 'assistant' | 'finished' | null;

export interface ClassItemFacts {
  /** The stored class's id, or null for an occurrence nobody has opened yet. */
  classId: number | null;
  title: string | null;
  start: Date | null;
  end: Date | null;
  professor: string | null;
  assistantCount: number;
  difficulty: Difficulty | null;
  sport: string | null;
  participants: number;
  capacity: number | null;
  moved: boolean;
  locationChange: boolean;
  state: EnrollmentState;
  role: ClassRole;
  stripe: StripeTone;
  tag: StatusTag;
  mark: RightMark;
}

function validDate(text: string | null | undefined): Date | null {
  if (!text) return null;
  const date = new Date(text);
  return Number.isNaN(date.getTime()) ? null : date;
}

function ruleProfessorName(rule: RecurrenceRule | undefined): string | null {
  const p = rule?.professor;
  if (!p) return null;
  return [p.firstName, p.lastName].filter(Boolean).join(' ') || p.name || null;
}

function ruleAssistantIds(rule: RecurrenceRule | undefined): number[] {
  if (!rule) return [];
  if (rule.assistant_ids?.length) return rule.assistant_ids;
  return (rule.assistants ?? []).map((a) => a.userId ?? a.id);
}

/** A class may name several professors; the singular one comes first. */
function classProfessors(k: AgendaClass): string | null {
  const people: ClassPerson[] = [];
  if (k.professor) people.push(k.professor);
  for (const p of k.professors ?? []) if (!people.some((q) => q.id === p.id)) people.push(p);
  const names = people.map((p) => personName(p)).filter(Boolean);
  return names.length ? names.join(', ') : null;
}

function roleInClass(k: AgendaClass, userId: number | null): ClassRole {
  if (userId === null) return null;
  if ((k.professor_id ?? k.professor?.id ?? null) === userId) return 'professor';
  if ((k.assistants ?? []).some((a) => a.id === userId)) return 'assistant';
  if (!isUserEnrolled(k, userId)) return null;
  return k.enrollment_status === 'attended' ? 'attended' : 'enrolled';
}

function stripeOf(f: Pick<ClassItemFacts, 'role' | 'moved' | 'locationChange' | 'state'>, canceled: boolean, full: boolean): StripeTone {
  if (canceled) return 'error';
  if (f.role) return 'success';
  if (f.moved || f.locationChange) return 'warning';
  if (f.state === 'past') return 'muted';
  if (full) return 'warning';
  return 'primary';
}

function markOf(state: EnrollmentState, role: ClassRole, needRating: boolean): RightMark {
  if (state === 'can_enroll') return 'join';
  if (needRating) return 'toRate';
  if (role === 'enrolled' || role === 'attended') return 'enrolled';
  if (role === 'professor' || role === 'assistant') return role;
  return state === 'past' ? 'finished' : null;
}

function storedClassFacts(k: AgendaClass, userId: number | null, now: Date): ClassItemFacts {
  const moved = isMoved(k);
  // An unmoved class of a rule keeps the occurrence's hours, which already account for daylight saving.
  const start = (!moved && validDate(k._dstCorrectedStartDate)) || eventDate(k);
  const end = (!moved && validDate(k._dstCorrectedEndDate)) || (start ? classEnd(start, k.duration_min, DEFAULT_DURATION_MIN) : null);
  const canceled = isCanceled(k);
  const full = isFull(k);
  const role = roleInClass(k, userId);
  const base = {
    moved,
    locationChange: k._ruleAddressId != null && k.address_id != null && k._ruleAddressId !== k.address_id,
    state: classEnrollmentState(k, { userId, now, inList: true }),
    role,
  };
  const enrolled = role === 'enrolled' || role === 'attended';
  return {
    ...base,
    classId: k.id,
    title: hasTitle(k) ? k.title!.trim() : null,
    start,
    end,
    professor: classProfessors(k),
    assistantCount: k.assistants?.length ?? 0,
    difficulty: k.difficulty ?? null,
    sport: k.sport?.name ?? null,
    participants: participantCount(k),
    capacity: k.max_capacity ?? null,
    stripe: stripeOf(base, canceled, full),
    tag: canceled ? 'canceled' : role === 'attended' ? 'completed' : full && !enrolled ? 'full' : null,
    mark: markOf(base.state, role, k.need_rating === true),
  };
}

function occurrenceFacts(o: Occurrence, userId: number | null, now: Date): ClassItemFacts {
  const rule = o.recurrence_rule;
  const start = validDate(o.start_date);
  const durationMin = o.duration_min || rule?.duration_min || DEFAULT_DURATION_MIN;
  const end = validDate(o.end_date) ?? (start ? classEnd(start, durationMin, DEFAULT_DURATION_MIN) : null);
  const professorId = rule?.professor_id ?? rule?.professor?.id ?? null;
  const assistantIds = ruleAssistantIds(rule);
  const state: EnrollmentState = start
    ? occurrenceEnrollmentState({ start, durationMin, professorId, assistantIds }, { userId, now })
    : userId === null
      ? 'not_authenticated'
      : 'can_enroll';
  const role: ClassRole =
    userId === null ? null : professorId === userId ? 'professor' : assistantIds.includes(userId) ? 'assistant' : null;
  const base = { moved: false, locationChange: false, state, role };
  return {
    ...base,
    classId: null,
    title: o.title?.trim() || null,
    start,
    end,
    professor: ruleProfessorName(rule),
    assistantCount: assistantIds.length,
    difficulty: rule?.difficulty ?? null,
    sport: rule?.sport?.name ?? null,
    participants: 0,
    capacity: rule?.max_capacity ?? null,
    stripe: stripeOf(base, false, false),
    tag: null,
    mark: markOf(state, role, false),
  };
}

/** Everything a class card shows, decided apart from its drawing. */
export function classItemFacts(event: AgendaClass | Occurrence, userId: number | null, now = new Date()): ClassItemFacts {
  return isClass(event) ? storedClassFacts(event, userId, now) : occurrenceFacts(event as Occurrence, userId, now);
}

/** Where pressing the card leads: the stored class, or the occurrence with what the class screen needs to store it. */
export function classItemPath(event: AgendaClass | Occurrence, academyId: number): string {
  if (isClass(event)) {
    return `/course-modal?${new URLSearchParams({ id: String(event.id), academyId: String(event.academy_id ?? academyId) })}`;
  }
  const o = event as Occurrence;
  const params = new URLSearchParams({
    recurrenceRuleId: String(o.recurrence_rule_id),
    academyId: String(o.academy_id ?? academyId),
    date: o.start_date,
    title: o.title ?? '',
    description: o.description ?? '',
    duration_min: String(o.duration_min ?? ''),
    start_date: o.start_date,
    end_date: o.end_date,
  });
  return `/course-modal?${params}`;
}
