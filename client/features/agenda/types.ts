import type { ClassRecord } from '@/features/classes/types';
import type { Occurrence } from '@/features/recurrence/types';
import type { Stage } from '@/features/stages/types';

/** A stored class as the agenda shows it, after it was matched with its rule's occurrence. */
export interface AgendaClass extends ClassRecord {
  isJoined: true;
  /** The rule's place, to flag a class held elsewhere. */
  _ruleAddressId?: number | null;
  /** The occurrence's start and end, used while the class was not moved. */
  _dstCorrectedStartDate?: string;
  _dstCorrectedEndDate?: string;
  /** The part after midnight of a class that crosses it. */
  isContinuation?: boolean;
}

/** A competition of the period (drawn once competitions exist). */
export interface AgendaCompetition {
  id: number;
  name: string;
  date: string;
  endDate?: string | null;
  city?: string | null;
}

export type AgendaEvent = AgendaClass | Occurrence | AgendaCompetition | Stage;

export const isClass = (event: AgendaEvent): event is AgendaClass =>
  'id' in event && (event as { isJoined?: boolean }).isJoined === true;

export const isOccurrence = (event: AgendaEvent): event is Occurrence =>
  'occurrenceKey' in event && (event as { isJoined?: boolean }).isJoined === false;

export const isStage = (event: AgendaEvent): event is Stage => Array.isArray((event as { dates?: unknown }).dates);

export const isCompetition = (event: AgendaEvent): event is AgendaCompetition =>
  'date' in event && 'name' in event && !('occurrenceKey' in event) && !('isJoined' in event) && !('dates' in event);

/** A to-do item handed out by the server. */
export type TaskType = 'mark_attendance' | 'rate_material' | 'validate_result' | 'send_result' | 'graduation_completed';

export interface Task {
  /** Stable key, e.g. "mark_attendance:812". */
  id: string;
  task_type: TaskType | (string & {});
  title: string;
  description: string;
  metadata: { class_id?: number; class_date?: string } & Record<string, unknown>;
  /** A route path with an optional "?key=value&…" query. */
  deeplink: string;
}

export interface TaskList {
  tasks: Task[];
  count: number;
}
