import { AnalyticsEvents, track } from '@/services/analytics';

/** The one place the language choice is reported; consent is checked by the analytics client. */
export function trackLanguageChanged(language: string): void {
  track(AnalyticsEvents.LANGUAGE_CHANGED, { language });
}
