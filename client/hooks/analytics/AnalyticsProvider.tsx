import { createContext, useContext, type ReactNode } from 'react';
import { posthog, type AnalyticsClient } from '@/services/posthog';

const AnalyticsContext = createContext<AnalyticsClient>(posthog);

/** Gives screens the analytics client; automatic capture stays off (screens are reported by hand). */
export function AnalyticsProvider({ client = posthog, children }: { client?: AnalyticsClient; children: ReactNode }) {
  return <AnalyticsContext.Provider value={client}>{children}</AnalyticsContext.Provider>;
}

export function useAnalytics(): AnalyticsClient {
  return useContext(AnalyticsContext);
}
