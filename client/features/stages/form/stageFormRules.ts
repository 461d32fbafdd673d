import type { Stage, StageAccess, StageInput, StageStatus, StageType } from '../types';

export const NEW_DATE_LENGTH_MS = 2 * 60 * 60 * 1000;

export interface DateRow {
  key: string;
  /** ISO instants. */
  startTime: string;
  endTime: string;
}

export interface PlaceRow {
  key: string;
  address: string;
  city: string;
  country: string;
}

export interface TopicRow {
  key: string;
  theme: string;
}

export interface StageFormValues {
  title: string;
  description: string;
  /** As typed; read with `readPrice`. */
  price: string;
  status: StageStatus;
  type: StageType;
  access: StageAccess;
  academyId: number | null;
  contactEmail: string;
  contactPhone: string;
  instructorLink: string;
  dates: DateRow[];
  locations: PlaceRow[];
  themes: TopicRow[];
}

export type ScalarField = Exclude<keyof StageFormValues, 'dates' | 'locations' | 'themes'>;

export type StageFormError =
  | 'titleRequired'
  | 'descriptionRequired'
  | 'priceNegative'
  | 'invalidEmail'
  | 'invalidUrl'
  | 'endBeforeStart'
  | 'topicRequired';

export interface StageFormErrors {
  title?: StageFormError;
  description?: StageFormError;
  price?: StageFormError;
  contactEmail?: StageFormError;
  instructorLink?: StageFormError;
  /** By row key, so that removing a row does not move its message to the next one. */
  dates?: Record<string, StageFormError>;
  themes?: Record<string, StageFormError>;
}

let lastKey = 0;
export const rowKey = () => `row-${++lastKey}`;

const STATUSES: readonly StageStatus[] = ['pending', 'requested', 'validated'];
const TYPES: readonly StageType[] = ['proposed', 'confirmed'];
const ACCESSES: readonly StageAccess[] = ['public', 'internal'];

const oneOf = <V extends string>(allowed: readonly V[], text: string | null, fallback: V): V =>
  allowed.includes(text as V) ? (text as V) : fallback;

/** Anything that is not a finite number counts as no price. */
export function readPrice(text: string): number {
  const value = Number(text.trim().replace(',', '.'));
  return text.trim() !== '' && Number.isFinite(value) ? value : 0;
}

export function newStageValues(academyId: number | null): StageFormValues {
  return {
    title: '',
    description: '',
    price: '0',
    status: 'pending',
    type: 'proposed',
    access: 'public',
    academyId,
    contactEmail: '',
    contactPhone: '',
    instructorLink: '',
    dates: [],
    locations: [],
    themes: [],
  };
}

/** What an address's parameters say about the workshop, until the stored one is read. */
export function valuesFromParams(params: URLSearchParams): StageFormValues {
  const text = (name: string) => params.get(name) ?? '';
  const academyId = Number(params.get('academyId'));
  return {
    ...newStageValues(Number.isInteger(academyId) && academyId > 0 ? academyId : null),
    title: text('title'),
    description: text('description'),
    price: String(readPrice(text('price'))),
    status: oneOf(STATUSES, params.get('status'), 'pending'),
    type: oneOf(TYPES, params.get('type'), 'proposed'),
    access: oneOf(ACCESSES, params.get('access'), 'public'),
    contactEmail: text('contactEmail'),
    contactPhone: text('contactPhone'),
    instructorLink: text('instructorLink'),
  };
}

export function valuesFromStage(stage: Stage): StageFormValues {
  return {
    title: stage.title ?? '',
    description: stage.description ?? '',
    price: String(stage.price ?? 0),
    status: stage.status,
    type: stage.type,
    access: stage.access,
    academyId: stage.academyId,
    contactEmail: stage.contactEmail ?? '',
    contactPhone: stage.contactPhone ?? '',
    instructorLink: stage.instructorLink ?? '',
    dates: (stage.dates ?? []).map((date) => ({ key: rowKey(), startTime: date.startTime, endTime: date.endTime })),
    locations: (stage.locations ?? []).map((place) => ({
      key: rowKey(),
      address: place.address ?? '',
      city: place.city ?? '',
      country: place.country ?? '',
    })),
    themes: (stage.themes ?? []).map((topic) => ({ key: rowKey(), theme: topic.theme ?? '' })),
  };
}

/**
 * The stored workshop over the values shown so far: it wins for every field
 * the user has not changed yet, and always for the lists, which could not be
 * edited before it arrived.
 */
export function mergeStored(shown: StageFormValues, stored: StageFormValues, touched: ReadonlySet<ScalarField>): StageFormValues {
  const merged = { ...stored };
  for (const field of touched) (merged as Record<ScalarField, unknown>)[field] = shown[field];
  return merged;
}

export function newDateRow(now: Date): DateRow {
  return { key: rowKey(), startTime: now.toISOString(), endTime: new Date(now.getTime() + NEW_DATE_LENGTH_MS).toISOString() };
}

const startOfToday = (now: Date) => new Date(now.getFullYear(), now.getMonth(), now.getDate());

/**
 * A day chosen for a date's start or end: the time of day already set is kept.
 * Null (ignored) for an unreadable day or one not after today's midnight.
 */
export function pickDay(currentIso: string, pickedIso: string, now: Date): string | null {
  const current = new Date(currentIso);
  const picked = new Date(pickedIso);
  if (Number.isNaN(picked.getTime())) return null;
  const base = Number.isNaN(current.getTime()) ? now : current;
  const result = new Date(picked.getFullYear(), picked.getMonth(), picked.getDate(), base.getHours(), base.getMinutes(), base.getSeconds(), base.getMilliseconds());
  return result.getTime() <= startOfToday(now).getTime() ? null : result.toISOString();
}

/** A time of day ("HH:MM") on the date's day, seconds at 0; null for anything unreadable. */
export function pickTime(currentIso: string, time: string): string | null {
  const match = /^(\d{1,2}):(\d{2})/.exec(time);
  const current = new Date(currentIso);
  if (!match || Number.isNaN(current.getTime())) return null;
  const [hours, minutes] = [Number(match[1]), Number(match[2])];
  if (hours > 23 || minutes > 59) return null;
  const result = new Date(current);
  result.setHours(hours, minutes, 0, 0);
  return result.toISOString();
}

// One or more characters, an at sign, one or more, a full stop, one or more; no blanks, no second at sign.
const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

function isWebAddress(text: string): boolean {
  try {
    const url = new URL(text);
    return (url.protocol === 'http:' || url.protocol === 'https:') && url.hostname !== '';
  } catch {
    return false;
  }
}

const instant = (iso: string) => new Date(iso).getTime();

export function validateStageForm(values: StageFormValues): StageFormErrors {
  const errors: StageFormErrors = {};
  if (!values.title.trim()) errors.title = 'titleRequired';
  if (!values.description.trim()) errors.description = 'descriptionRequired';
  if (readPrice(values.price) < 0) errors.price = 'priceNegative';
  const email = values.contactEmail.trim();
  if (email && !EMAIL.test(email)) errors.contactEmail = 'invalidEmail';
  const link = values.instructorLink.trim();
  if (link && !isWebAddress(link)) errors.instructorLink = 'invalidUrl';

  const dates: Record<string, StageFormError> = {};
  for (const row of values.dates) {
    if (!row.startTime || !row.endTime) continue;
    const start = instant(row.startTime);
    const end = instant(row.endTime);
    if (!(start < end)) dates[row.key] = 'endBeforeStart';
  }
  if (Object.keys(dates).length > 0) errors.dates = dates;

  const themes: Record<string, StageFormError> = {};
  for (const row of values.themes) if (!row.theme.trim()) themes[row.key] = 'topicRequired';
  if (Object.keys(themes).length > 0) errors.themes = themes;
  return errors;
}

export const hasErrors = (errors: StageFormErrors) => Object.values(errors).some((value) => value !== undefined);

const filled = (text: string) => {
  const trimmed = text.trim();
  return trimmed ? trimmed : undefined;
};

/** The body of a creation or an update: blank contacts left out, only complete dates, places and topics. */
export function stageBody(values: StageFormValues): StageInput {
  const body: StageInput = {
    title: values.title.trim(),
    description: values.description,
    price: readPrice(values.price),
    status: values.status,
    type: values.type,
    access: values.access,
    academyId: values.academyId,
    dates: values.dates.filter((row) => row.startTime && row.endTime).map(({ startTime, endTime }) => ({ startTime, endTime })),
    locations: values.locations
      .map((row) => ({ address: filled(row.address), city: filled(row.city), country: filled(row.country) }))
      .filter((place) => place.address || place.city || place.country)
      .map((place) => Object.fromEntries(Object.entries(place).filter(([, value]) => value !== undefined))),
    themes: values.themes.map((row) => row.theme.trim()).filter(Boolean).map((theme) => ({ theme })),
  };
  const contacts = { contactEmail: filled(values.contactEmail), contactPhone: filled(values.contactPhone), instructorLink: filled(values.instructorLink) };
  for (const [name, value] of Object.entries(contacts)) if (value !== undefined) (body as unknown as Record<string, string>)[name] = value;
  return body;
}
