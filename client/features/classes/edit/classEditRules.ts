// The class editor's rules: the dates it shows, what it checks and what it sends.
import type { ClassChanges, ClassRecord } from '../types';

export const TITLE_MIN = 3;
export const DESCRIPTION_MIN = 10;

const MINUTE = 60_000;

function instant(text: string | null | undefined): number | null {
  if (!text) return null;
  const time = new Date(text).getTime();
  return Number.isNaN(time) ? null : time;
}

/**
 * Two dates name the same minute. Texts are compared as instants, so
 * "…T18:00:00.000Z" and "…T15:00:00-03:00" agree, seconds aside.
 */
export function sameMinute(a: string | null | undefined, b: string | null | undefined): boolean {
  const [x, y] = [instant(a), instant(b)];
  return x !== null && y !== null && Math.floor(x / MINUTE) === Math.floor(y / MINUTE);
}

/** The scheduled start, and the start after a move (the scheduled one when not moved). */
export function classDates(k: Pick<ClassRecord, 'original_date' | 'start_time' | 'actual_date'>): { original: string | null; current: string | null } {
  const original = k.original_date || k.start_time || null;
  return { original, current: k.actual_date || original };
}

export interface DateNotices {
  /** "Scheduled date : …" and the reset button. */
  showOriginal: boolean;
  /** "Changing the date will notify enrolled students." */
  notifiesStudents: boolean;
  /** A canceled class keeps its date. */
  locked: boolean;
}

export function dateNotices(k: ClassRecord, chosen: string | null): DateNotices {
  const { original, current } = classDates(k);
  const locked = k.status === 'canceled';
  const moved = k.status === 'moved' || !!k.actual_date;
  const readable = instant(chosen) !== null;
  return {
    showOriginal: !!original && (moved || (readable && !sameMinute(chosen, original))),
    notifiesStudents: !locked && readable && !sameMinute(chosen, current),
    locked,
  };
}

/**
 * The date part of the update: nothing when the chosen minute is the current
 * one; back to "normal" (no date) on the scheduled minute; else the new date
 * and "moved".
 */
export function dateChanges(k: ClassRecord, chosen: string | null): Pick<ClassChanges, 'actual_date' | 'status'> {
  const { original, current } = classDates(k);
  if (k.status === 'canceled' || !chosen || instant(chosen) === null || sameMinute(chosen, current)) return {};
  if (sameMinute(chosen, original)) return { status: 'normal' };
  return { actual_date: new Date(chosen).toISOString(), status: 'moved' };
}

export interface ClassEditValues {
  /** ISO date-time. */
  date: string | null;
  title: string;
  description: string;
  requiredMaterials: string[];
  professorId: number | null;
  addressId: number | null;
}

export type ClassEditErrors = Partial<Record<'title' | 'description', { key: string; min: number }>>;

export function classEditValuesOf(k: ClassRecord): ClassEditValues {
  return {
    date: classDates(k).current,
    title: k.title ?? '',
    description: k.description ?? '',
    requiredMaterials: k.required_materials ?? [],
    professorId: k.professor_id ?? k.professor?.id ?? null,
    addressId: k.address_id ?? k.address?.id ?? null,
  };
}

/** Message keys (namespace classes) with their minimum, field by field. */
export function validateClassEdit(values: Pick<ClassEditValues, 'title' | 'description'>): ClassEditErrors {
  const errors: ClassEditErrors = {};
  const title = values.title.trim();
  const description = values.description.trim();
  if (title && title.length < TITLE_MIN) errors.title = { key: 'classEdit.errors.titleTooShort', min: TITLE_MIN };
  if (description && description.length < DESCRIPTION_MIN) {
    errors.description = { key: 'classEdit.errors.descriptionTooShort', min: DESCRIPTION_MIN };
  }
  return errors;
}

/** The whole update: the typed texts (else the stored ones), the people and place, and the date part. */
export function classEditBody(k: ClassRecord, values: ClassEditValues): ClassChanges {
  return {
    title: values.title.trim() || k.title || '',
    description: values.description.trim() || k.description || '',
    professor_id: values.professorId,
    address_id: values.addressId,
    required_materials: values.requiredMaterials.map((item) => item.trim()).filter(Boolean),
    ...dateChanges(k, values.date),
  };
}
