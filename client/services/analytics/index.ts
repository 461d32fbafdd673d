export { AnalyticsEvents } from './events';
export type { AnalyticsEventArgs, AnalyticsEventName, AnalyticsEventProperties } from './events';
export { track } from './track';
