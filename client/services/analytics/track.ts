import type { AnalyticsEventArgs, AnalyticsEventName } from './events';

type AnalyticsModule = typeof import('@/services/posthog');

// posthog-js is large and no first screen needs it: the client module is
// loaded with the first event, so a screen that reports something does not
// pull it into the start-up script.
let clientModule: Promise<AnalyticsModule> | null = null;

function loadClient(): Promise<AnalyticsModule> {
  clientModule ??= import('@/services/posthog').catch((error: unknown) => {
    clientModule = null;
    throw error;
  });
  return clientModule;
}

/**
 * Sends a catalogued event. Nothing leaves the machine unless the user has
 * accepted analytics and the build configures a project key. The promise
 * settles once the event is queued (await it before a restart); it never
 * rejects, since analytics must not stand in the way of what the user does.
 */
export function track<E extends AnalyticsEventName>(event: E, ...args: AnalyticsEventArgs<E>): Promise<void> {
  const [properties] = args;
  return loadClient().then(
    ({ posthog }) => posthog.capture(event, properties as Record<string, unknown> | undefined),
    (error: unknown) => console.warn('[Analytics] event not sent', event, error),
  );
}
