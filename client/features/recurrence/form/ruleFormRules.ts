import type { Address } from '@/features/academies/addressTypes';
import type { Difficulty } from '@/features/classes/types';
import { parseByDay, frequencyOf } from '../recurrenceUtils';
import { DAYS_OF_WEEK, type DayOfWeek, type Frequency, type RecurrenceRule, type RuleBody } from '../types';

export type EndMode = 'date' | 'count' | 'never';
export const END_MODES: readonly EndMode[] = ['date', 'count', 'never'];

/** What the rule editor holds while it is open. */
export interface RuleFormValues {
  title: string;
  description: string;
  requiredMaterials: string[];
  sportId: number | null;
  difficulty: Difficulty | null;
  professorId: number | null;
  assistantIds: number[];
  addressId: number | null;
  needSubscription: boolean;
  frequency: Frequency;
  interval: number;
  /** ISO instant; empty once cleared. */
  startDate: string;
  durationMin: number;
  byDay: DayOfWeek[];
  maxCapacity: number | null;
  endMode: EndMode;
  /** The date picker's ISO value; only its local day counts. */
  until: string;
  count: number | null;
}

export const DEFAULT_INTERVAL = 1;
export const DEFAULT_DURATION = 90;
export const MAX_INTERVAL = 1000;
export const MAX_DURATION = 1440;
export const MAX_COUNT = 100;

/** The place a new rule starts with: the only one, else the primary one. */
export function defaultAddressId(addresses: readonly Address[]): number | null {
  if (addresses.length === 1) return addresses[0].id;
  return addresses.find((a) => a.is_primary)?.id ?? null;
}

export function newRuleValues(
  now: Date,
  academy: { sportIds?: readonly number[]; addresses?: readonly Address[] },
): RuleFormValues {
  const start = new Date(now);
  start.setSeconds(0, 0);
  const sports = academy.sportIds ?? [];
  return {
    title: '',
    description: '',
    requiredMaterials: [],
    sportId: sports.length === 1 ? sports[0] : null,
    difficulty: null,
    professorId: null,
    assistantIds: [],
    addressId: defaultAddressId(academy.addresses ?? []),
    needSubscription: false,
    frequency: 'weekly',
    interval: DEFAULT_INTERVAL,
    startDate: start.toISOString(),
    durationMin: DEFAULT_DURATION,
    byDay: [],
    maxCapacity: null,
    endMode: 'date',
    until: '',
    count: null,
  };
}

/** A "yyyy-MM-dd" day as the date picker holds it: that day's local midnight. */
function pickerValueOfDay(day: string): string {
  const m = /^(\d{4})-(\d{2})-(\d{2})/.exec(day);
  if (m) return new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3])).toISOString();
  const instant = new Date(day);
  return Number.isNaN(instant.getTime()) ? '' : instant.toISOString();
}

export function ruleValues(rule: RecurrenceRule): RuleFormValues {
  const until = rule.until ? pickerValueOfDay(rule.until) : '';
  const count = typeof rule.count === 'number' && rule.count > 0 ? rule.count : null;
  return {
    title: rule.title ?? '',
    description: rule.description ?? '',
    requiredMaterials: rule.required_materials ?? [],
    sportId: rule.sport_id ?? rule.sport?.id ?? null,
    difficulty: rule.difficulty ?? null,
    professorId: rule.professor_id ?? rule.professor?.id ?? null,
    assistantIds: rule.assistant_ids ?? (rule.assistants ?? []).map((a) => a.userId ?? a.id),
    addressId: rule.address_id ?? rule.address?.id ?? null,
    needSubscription: rule.need_subscription ?? false,
    frequency: frequencyOf(rule) ?? 'weekly',
    interval: rule.interval > 0 ? rule.interval : DEFAULT_INTERVAL,
    startDate: rule.start_date,
    durationMin: rule.duration_min && rule.duration_min > 0 ? rule.duration_min : DEFAULT_DURATION,
    byDay: sortDays(parseByDay(rule.by_day)),
    maxCapacity: rule.max_capacity ?? null,
    endMode: until ? 'date' : count !== null ? 'count' : 'never',
    until,
    count,
  };
}

const sortDays = (days: DayOfWeek[]) => [...days].sort((a, b) => DAYS_OF_WEEK.indexOf(a) - DAYS_OF_WEEK.indexOf(b));

/** Days stay in week order, Monday first, whatever order they were picked in. */
export function toggleDay(days: readonly DayOfWeek[], day: DayOfWeek): DayOfWeek[] {
  return days.includes(day) ? days.filter((d) => d !== day) : sortDays([...days, day]);
}

/** Typed text taken as a whole number, or null while it is not one. */
export function integerOf(text: string): number | null {
  return /^\s*-?\d+\s*$/.test(text) ? Number.parseInt(text, 10) : null;
}

const pad = (n: number) => String(n).padStart(2, '0');
const localDay = (d: Date) => `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;

function dateOf(iso: string): Date | null {
  if (!iso) return null;
  const d = new Date(iso);
  return Number.isNaN(d.getTime()) ? null : d;
}

export type RuleFormField = 'title' | 'startDate' | 'byDay' | 'interval' | 'durationMin' | 'maxCapacity' | 'until' | 'count';
/** Each refused field with the key of its message under `ruleForm.errors`. */
export type RuleFormErrors = Partial<Record<RuleFormField, string>>;

const inRange = (n: number | null, min: number, max: number) => n !== null && Number.isInteger(n) && n >= min && n <= max;

export function validateRule(values: RuleFormValues, now: Date): RuleFormErrors {
  const errors: RuleFormErrors = {};
  if (!values.title.trim()) errors.title = 'titleRequired';
  const start = dateOf(values.startDate);
  if (!start) errors.startDate = 'startRequired';
  if (values.frequency === 'weekly' && values.byDay.length === 0) errors.byDay = 'daysRequired';
  if (!inRange(values.interval, 1, MAX_INTERVAL)) errors.interval = 'intervalRange';
  if (!inRange(values.durationMin, 1, MAX_DURATION)) errors.durationMin = 'durationRange';
  if (values.maxCapacity !== null && values.maxCapacity < 1) errors.maxCapacity = 'capacityMin';
  if (values.endMode === 'date') {
    const until = dateOf(values.until);
    if (!until) errors.until = 'untilRequired';
    else if (localDay(until) < localDay(now)) errors.until = 'untilPast';
    else if (start && localDay(until) < localDay(start)) errors.until = 'untilBeforeStart';
  }
  if (values.endMode === 'count') {
    if (values.count === null || values.count < 1) errors.count = 'countMin';
    else if (values.count > MAX_COUNT) errors.count = 'countMax';
  }
  return errors;
}

/** The create and update body. Call it on values that passed `validateRule`. */
export function ruleBody(values: RuleFormValues): RuleBody {
  const until = dateOf(values.until);
  return {
    title: values.title.trim(),
    description: values.description.trim(),
    frequency: values.frequency,
    interval: values.interval,
    start_date: new Date(values.startDate).toISOString(),
    ...(values.frequency === 'weekly' ? { by_day: sortDays(values.byDay) } : {}),
    duration_min: values.durationMin,
    max_capacity: values.maxCapacity,
    until: values.endMode === 'date' && until ? localDay(until) : null,
    count: values.endMode === 'count' ? values.count : null,
    professor_id: values.professorId,
    ...(values.assistantIds.length > 0 ? { assistant_ids: values.assistantIds } : {}),
    address_id: values.addressId,
    required_materials: values.requiredMaterials,
    difficulty: values.difficulty,
    need_subscription: values.needSubscription,
    sport_id: values.sportId,
  };
}

/** The rule the preview expands: what saving would store, read leniently while the form is incomplete. */
export function previewRule(values: RuleFormValues, ruleId = 0): RecurrenceRule {
  const until = dateOf(values.until);
  return {
    id: ruleId,
    title: values.title,
    frequency: values.frequency,
    interval: values.interval,
    start_date: values.startDate,
    by_day: values.frequency === 'weekly' ? values.byDay : [],
    duration_min: values.durationMin,
    until: values.endMode === 'date' && until ? localDay(until) : null,
    count: values.endMode === 'count' ? values.count : null,
  };
}
