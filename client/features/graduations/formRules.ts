import { getDefaultBeltCategory, type BeltCategory } from '@/features/belts/age';
import type { Grade } from '@/features/belts/types';
import type { GraduationInput } from './types';

export const MAX_STRIPES = 4;

export interface GraduationFormValues {
  sportId: number | null;
  beltColor: string;
  stripes: number;
  /** ISO text, empty while no date is chosen. */
  dateAwarded: string;
  awardedBy: string;
  notes: string;
}

export type GraduationFormErrors = Partial<Record<'sportId' | 'beltColor' | 'stripes' | 'dateAwarded', string>>;

/** Error keys (graduations namespace) by field; empty when the form may be saved. */
export function validateGraduationForm(values: GraduationFormValues): GraduationFormErrors {
  const errors: GraduationFormErrors = {};
  if (values.sportId === null) errors.sportId = 'form.sportRequired';
  if (values.beltColor.trim().length < 1) errors.beltColor = 'form.beltRequired';
  if (!Number.isInteger(values.stripes) || values.stripes < 0 || values.stripes > MAX_STRIPES) {
    errors.stripes = 'form.stripes';
  }
  if (!values.dateAwarded || Number.isNaN(Date.parse(values.dateAwarded))) errors.dateAwarded = 'form.dateRequired';
  return errors;
}

const pad = (value: number, width = 2) => String(value).padStart(width, '0');

/**
 * A graduation is awarded on a calendar day, and the server keeps the day as
 * written in the text it gets. The picker answers local midnight, which in
 * UTC may fall on the day before (east of Greenwich): send the day the user
 * chose, at midnight UTC.
 */
export function toCalendarDayIso(value: string): string {
  const date = new Date(value);
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}T00:00:00.000Z`;
}

/** The local date a stored day stands for (midnight UTC would show the day before west of Greenwich). */
export function calendarDayToLocalDate(value: string): Date | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})/.exec(value);
  if (!match) return null;
  const date = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  return Number.isNaN(date.getTime()) ? null : date;
}

/** The body of a create or update call; empty texts are left out. */
export function graduationBody(values: GraduationFormValues & { sportId: number }): GraduationInput {
  const body: GraduationInput = {
    sportId: values.sportId,
    beltColor: values.beltColor,
    stripes: values.stripes,
    dateAwarded: toCalendarDayIso(values.dateAwarded),
  };
  const awardedBy = values.awardedBy.trim();
  const notes = values.notes.trim();
  if (awardedBy) body.awardedBy = awardedBy;
  if (notes) body.notes = notes;
  return body;
}

/**
 * The belt category to show once the grades first arrive. An edited belt
 * found in the list picks its own category when it belongs to only one;
 * otherwise the birthday decides. Undefined: keep the category as it is.
 */
export function categoryOnceLoaded(
  grades: Grade[],
  prefilledBelt: string | undefined,
  editing: boolean,
  birthday: string | null | undefined,
): BeltCategory | undefined {
  if (editing && prefilledBelt) {
    const grade = grades.find((entry) => entry.code === prefilledBelt);
    if (grade) {
      if (grade.isChildGrade && !grade.isAdultGrade) return 'child';
      if (grade.isAdultGrade && !grade.isChildGrade) return 'adult';
      return getDefaultBeltCategory(birthday);
    }
    return undefined;
  }
  return !editing && birthday ? getDefaultBeltCategory(birthday) : undefined;
}

/** The form's parameters, as the address carries them. */
export interface GraduationFormParams {
  signup: boolean;
  userId: number | null;
  graduationId: number | null;
  birthday: string | null;
  prefill: GraduationFormValues;
}

const positiveInt = (text: string | null) => {
  const value = Number(text);
  return text && Number.isInteger(value) && value > 0 ? value : null;
};

export function readGraduationFormParams(params: URLSearchParams): GraduationFormParams {
  const stripes = Number(params.get('stripes') ?? 0);
  return {
    signup: params.get('mode') === 'signup',
    userId: positiveInt(params.get('userId')),
    graduationId: positiveInt(params.get('graduationId')),
    birthday: params.get('birthday'),
    prefill: {
      sportId: positiveInt(params.get('sportId')),
      beltColor: params.get('beltColor') ?? '',
      stripes: Number.isInteger(stripes) && stripes >= 0 && stripes <= MAX_STRIPES ? stripes : 0,
      dateAwarded: calendarDayToLocalDate(params.get('dateAwarded') ?? '')?.toISOString() ?? '',
      awardedBy: params.get('awardedBy') ?? '',
      notes: params.get('notes') ?? '',
    },
  };
}

/** The address of the form that edits a graduation, with every field prefilled. */
export function editGraduationPath(
  userId: number,
  graduation: { id: number; sportId: number; beltColor: string; stripes?: number; dateAwarded: string; awardedBy?: string | null; notes?: string | null },
): string {
  const params = new URLSearchParams({
    userId: String(userId),
    graduationId: String(graduation.id),
    sportId: String(graduation.sportId),
    beltColor: graduation.beltColor,
    stripes: String(graduation.stripes ?? 0),
    dateAwarded: graduation.dateAwarded,
  });
  if (graduation.awardedBy) params.set('awardedBy', graduation.awardedBy);
  if (graduation.notes) params.set('notes', graduation.notes);
  return `/graduation-form?${params.toString()}`;
}
