import { posthog } from '@/services/posthog';
import type { AnalyticsEventArgs, AnalyticsEventName } from './events';

/**
 * Sends a catalogued event. Nothing leaves the machine unless the user has
 * accepted analytics and the build configures a project key.
 */
export function track<E extends AnalyticsEventName>(event: E, ...args: AnalyticsEventArgs<E>): void {
  const [properties] = args;
  posthog.capture(event, properties as Record<string, unknown> | undefined);
}
