import { personName } from '@/features/classes/types';
import type { RecurrenceRule } from '../types';

/** The main professor as the rule names him: his full name, else the name the server composed. */
export function professorName(rule: Pick<RecurrenceRule, 'professor'>): string {
  const p = rule.professor;
  if (!p) return '';
  const full = [p.firstName, p.lastName].filter(Boolean).join(' ').trim();
  return full || p.name?.trim() || '';
}

/** "Ana Souza, Rui Lima": the assistants in the rule's order. */
export function assistantNames(rule: Pick<RecurrenceRule, 'assistants'>): string {
  return (rule.assistants ?? [])
    .map((a) => personName(a))
    .filter((name) => name !== '')
    .join(', ');
}

export const placeName = (rule: Pick<RecurrenceRule, 'address'>) => rule.address?.name?.trim() ?? '';

/** The title, or the given stand-in when the rule has none. */
export function ruleTitle(rule: Pick<RecurrenceRule, 'title'>, fallback: string): string {
  return rule.title?.trim() || fallback;
}
