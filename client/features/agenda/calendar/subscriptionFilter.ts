import { isClass, isOccurrence } from '../types';
import type { CalendarEvent } from './eventDates';

/**
 * The "My courses" switch: a class or session is kept when it needs no
 * subscription or its rule is one the user is subscribed to; workshops and
 * competitions always stay.
 */
export function filterBySubscription<E extends CalendarEvent>(events: readonly E[], subscribedRuleIds: ReadonlySet<number>): E[] {
  return events.filter((event) => {
    if (isClass(event)) {
      return !event.need_subscription || (event.recurrence_rule_id != null && subscribedRuleIds.has(event.recurrence_rule_id));
    }
    if (isOccurrence(event)) {
      return !event.recurrence_rule?.need_subscription || subscribedRuleIds.has(event.recurrence_rule_id);
    }
    return true;
  });
}

/**
 * The rules the user's subscriptions cover. Subscriptions are not kept on the
 * client yet, so the set is empty: with the switch on, only the classes that
 * need no subscription stay.
 */
export const NO_SUBSCRIBED_RULES: ReadonlySet<number> = new Set();
