import { PostHog, type PostHogConfig, type Properties } from 'posthog-js';
import { Config } from '@/constants/Config';

export type AnalyticsProperties = Properties;

/**
 * How events travel. Batching and the queue limit are applied here, in front
 * of posthog-js, whose browser build fixes its own (a request every few
 * seconds, no size limit); the time-outs and retries that posthog-js exposes
 * are passed on to it.
 */
export const ANALYTICS_CLIENT_OPTIONS = {
  /** A batch leaves once this many events wait... */
  flushAt: 20,
  /** ...or this long after the first of them was queued. */
  flushIntervalMs: 10_000,
  maxBatchSize: 100,
  /** Beyond this the oldest waiting events are dropped. */
  maxQueueSize: 1_000,
  captureAppLifecycleEvents: true,
  preloadFeatureFlags: true,
  sendFeatureFlagEvent: true,
  requestTimeoutMs: 10_000,
  featureFlagsRequestTimeoutMs: 10_000,
  fetchRetryCount: 3,
  fetchRetryDelayMs: 3_000,
  /** Touches and screens are never captured automatically; screens are reported by hand. */
  autocapture: false,
  captureScreens: false,
} as const;

export interface AnalyticsSettings {
  /** Project key; an empty key leaves the client switched off. */
  key: string;
  host: string;
}

export interface AnalyticsClient {
  /** False when no key or host is configured: every call is accepted and nothing leaves the machine. */
  readonly isEnabled: boolean;
  capture(event: string, properties?: AnalyticsProperties): void;
  screen(path: string, properties?: AnalyticsProperties): void;
  identify(id: string, properties?: AnalyticsProperties): void;
  reset(): void;
  optIn(): void;
  optOut(): void;
  isOptedIn(): boolean;
  /** Hands every waiting event to the transport now (used on page hide and before identity changes). */
  flush(): void;
}

interface QueuedEvent {
  event: string;
  properties: AnalyticsProperties | undefined;
  timestamp: Date;
}

function posthogConfig(host: string): Partial<PostHogConfig> {
  const options = ANALYTICS_CLIENT_OPTIONS;
  return {
    api_host: host,
    // Nothing is sent before the user has said yes.
    opt_out_capturing_by_default: true,
    autocapture: options.autocapture,
    capture_pageview: options.captureScreens,
    capture_pageleave: options.captureAppLifecycleEvents,
    advanced_disable_feature_flags_on_first_load: !options.preloadFeatureFlags,
    feature_flag_request_timeout_ms: options.featureFlagsRequestTimeoutMs,
    feature_flag_request_max_retries: options.fetchRetryCount,
    // Our own batches are handed over whole; let posthog-js send each at once.
    request_queue_config: { flush_interval_ms: 250 },
    // Analytics only: no recordings, surveys, heatmaps or scripts fetched from the analytics host.
    disable_session_recording: true,
    disable_surveys: true,
    disable_external_dependency_loading: true,
    capture_heatmaps: false,
    capture_dead_clicks: false,
    capture_exceptions: false,
    capture_performance: false,
    person_profiles: 'identified_only',
  };
}

const SWITCHED_OFF: AnalyticsClient = {
  isEnabled: false,
  capture: () => {},
  screen: () => {},
  identify: () => {},
  reset: () => {},
  optIn: () => {},
  optOut: () => {},
  isOptedIn: () => false,
  flush: () => {},
};

/**
 * The analytics client. Without a key (the default build) it is switched off;
 * with one, events still leave only after `optIn()`, and `optOut()` drops
 * whatever is waiting. Calls never throw: analytics must not break a screen.
 */
export function createAnalyticsClient({ key, host }: AnalyticsSettings): AnalyticsClient {
  if (!key.trim() || !host.trim()) return SWITCHED_OFF;

  const engine = new PostHog();
  let queue: QueuedEvent[] = [];
  let timer: ReturnType<typeof setTimeout> | undefined;

  const safely = (run: () => void) => {
    try {
      run();
    } catch (error) {
      console.warn('[Analytics] call failed', error);
    }
  };

  const isOptedIn = () => engine.has_opted_in_capturing();

  const cancelTimer = () => {
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
  };

  const handOver = (batch: QueuedEvent[]) => {
    for (const { event, properties, timestamp } of batch) {
      engine.capture(event, properties, { timestamp });
    }
  };

  const flush = () => {
    cancelTimer();
    if (!isOptedIn()) {
      queue = [];
      return;
    }
    while (queue.length > 0) {
      safely(() => handOver(queue.slice(0, ANALYTICS_CLIENT_OPTIONS.maxBatchSize)));
      queue = queue.slice(ANALYTICS_CLIENT_OPTIONS.maxBatchSize);
    }
  };

  const enqueue = (event: string, properties: AnalyticsProperties | undefined) => {
    if (!isOptedIn()) return;
    queue.push({ event, properties, timestamp: new Date() });
    if (queue.length > ANALYTICS_CLIENT_OPTIONS.maxQueueSize) {
      queue = queue.slice(queue.length - ANALYTICS_CLIENT_OPTIONS.maxQueueSize);
    }
    if (queue.length >= ANALYTICS_CLIENT_OPTIONS.flushAt) flush();
    else timer ??= setTimeout(flush, ANALYTICS_CLIENT_OPTIONS.flushIntervalMs);
  };

  // Registered before posthog-js sets up its own page-hide send, so our waiting events ride along.
  if (typeof window !== 'undefined') {
    window.addEventListener('pagehide', flush);
  }
  safely(() => {
    engine.init(key.trim(), posthogConfig(host.trim()));
  });

  return {
    isEnabled: true,
    capture: (event, properties) => safely(() => enqueue(event, properties)),
    screen: (path, properties) => safely(() => enqueue('$screen', { ...properties, $screen_name: path })),
    identify: (id, properties) =>
      safely(() => {
        // Events waiting in the queue belong to whoever was identified when they happened.
        flush();
        engine.identify(id, properties);
      }),
    reset: () =>
      safely(() => {
        flush();
        engine.reset();
      }),
    optIn: () => safely(() => engine.opt_in_capturing({ captureEventName: null })),
    optOut: () =>
      safely(() => {
        queue = [];
        cancelTimer();
        engine.opt_out_capturing();
      }),
    isOptedIn: () => {
      try {
        return isOptedIn();
      } catch {
        return false;
      }
    },
    flush: () => safely(flush),
  };
}

/** The one analytics client of the app, created from the build settings. */
export const posthog: AnalyticsClient = createAnalyticsClient({ key: Config.posthogKey, host: Config.posthogHost });

export default posthog;
