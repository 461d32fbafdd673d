import type { ClassRecord } from '@/features/classes/types';
import { isMoved } from '@/features/classes/schedule';
import type { Occurrence } from '@/features/recurrence/types';
import { clockText, dayKeyOf } from './days';
import type { AgendaClass } from '../types';

type Merged = AgendaClass | Occurrence;

const classDay = (k: ClassRecord, timeZone: string) => dayKeyOf(k.actual_date || k.original_date || '', timeZone);

/** The class as the agenda shows it in its rule's slot: the occurrence's corrected times unless it was moved. */
function inSlot(k: ClassRecord, o: Occurrence): AgendaClass {
  const merged: AgendaClass = { ...k, isJoined: true, _ruleAddressId: o.recurrence_rule?.address_id ?? null };
  if (!isMoved(k)) {
    merged._dstCorrectedStartDate = o.start_date;
    merged._dstCorrectedEndDate = o.end_date;
  }
  return merged;
}

const stored = (k: ClassRecord): AgendaClass => ({ ...k, isJoined: true });

const minuteOf = (instant: string | null | undefined, timeZone: string) => {
  if (!instant) return null;
  const day = dayKeyOf(instant, timeZone);
  return day ? `${day} ${clockText(new Date(instant), timeZone)}` : null;
};

const sameTitle = (a: string | null | undefined, b: string | null | undefined) =>
  (a ?? '').trim().toLowerCase() === (b ?? '').trim().toLowerCase();

function dedupeKey(event: Merged, timeZone: string): string {
  const owner = event.recurrence_rule_id ?? ('id' in event ? `manual-${event.id}` : 'unknown');
  const day = 'occurrenceKey' in event ? dayKeyOf(event.start_date, timeZone) : classDay(event, timeZone);
  return `${owner}_${day}`;
}

const sortTime = (event: Merged) => {
  const text = 'occurrenceKey' in event ? event.start_date : event.actual_date || event.original_date;
  const t = text ? new Date(text).getTime() : NaN;
  return Number.isNaN(t) ? Infinity : t;
};

/**
 * Every scheduled slot once: the stored class when there is one, else the
 * rule's occurrence, then the stored classes no occurrence claimed. Days are
 * read on the academy's clock.
 */
export function mergeOccurrencesWithClasses(
  occurrences: readonly Occurrence[],
  classes: readonly ClassRecord[],
  timeZone: string,
): Merged[] {
  // Stored sessions of a rule, by the day they were scheduled on (a move keeps that day).
  const byRuleDay = new Map<string, ClassRecord>();
  const unindexed: ClassRecord[] = [];
  const manual: ClassRecord[] = [];
  for (const k of classes) {
    if (k.recurrence_rule_id != null && k.original_date) {
      const key = `${k.recurrence_rule_id}_${dayKeyOf(k.original_date, timeZone)}`;
      if (byRuleDay.has(key)) unindexed.push(k);
      else byRuleDay.set(key, k);
    } else if (k.recurrence_rule_id == null) {
      manual.push(k);
    } else {
      unindexed.push(k);
    }
  }

  const out: Merged[] = occurrences.map((o) => {
    const key = `${o.recurrence_rule_id}_${dayKeyOf(o.start_date, timeZone)}`;
    const k = byRuleDay.get(key);
    if (!k) return o;
    byRuleDay.delete(key);
    return inSlot(k, o);
  });

  // A one-off class entered by hand at an occurrence's minute, with its title, stands in for it.
  const used = new Set<ClassRecord>();
  for (let i = 0; i < out.length; i += 1) {
    const o = out[i]!;
    if (!('occurrenceKey' in o)) continue;
    const minute = minuteOf(o.start_date, timeZone);
    const k = manual.find(
      (m) =>
        !used.has(m) &&
        m.original_date &&
        minuteOf(m.original_date, timeZone) === minute &&
        m.academy_id === o.academy_id &&
        sameTitle(m.title, o.title),
    );
    if (k) {
      used.add(k);
      out[i] = inSlot(k, o);
    }
  }
  for (const k of manual) if (!used.has(k)) out.push(stored(k));
  for (const k of byRuleDay.values()) out.push(stored(k));
  for (const k of unindexed) out.push(stored(k));

  const kept = new Map<string, number>();
  const unique: Merged[] = [];
  for (const event of out) {
    const key = dedupeKey(event, timeZone);
    const at = kept.get(key);
    if (at === undefined) {
      kept.set(key, unique.length);
      unique.push(event);
    } else if ('occurrenceKey' in unique[at]! && !('occurrenceKey' in event)) {
      unique[at] = event;
    }
  }
  return unique
    .map((event, index) => ({ event, index, t: sortTime(event) }))
    .sort((a, b) => a.t - b.t || a.index - b.index)
    .map(({ event }) => event);
}
