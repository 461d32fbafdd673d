import { AnalyticsEvents, track } from '@/services/analytics';

/** One group of changes of a version, as the texts list them. */
export interface ReleaseChangeGroup {
  /** Heading text, already in the resource's language. */
  type: string;
  /** Kept in the texts for other front ends; not drawn here. */
  icon?: string;
  items: string[];
}

export interface ReleaseVersion {
  version: string;
  /** Display text, already in the resource's language. */
  date: string;
  changes: ReleaseChangeGroup[];
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function text(value: unknown): string {
  return typeof value === 'string' ? value : '';
}

function texts(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : [];
}

/**
 * The release notes from the translated resource. A language that lacks the
 * list hands back its key as text, and a translator may slip on the shape,
 * so anything that is not a list reads as no versions and malformed entries
 * are skipped rather than breaking the screen.
 */
export function readReleaseNotes(value: unknown): ReleaseVersion[] {
  if (!Array.isArray(value)) return [];
  return value.filter(isRecord).map((entry) => ({
    version: text(entry.version),
    date: text(entry.date),
    changes: (Array.isArray(entry.changes) ? entry.changes : []).filter(isRecord).map((group) => ({
      type: text(group.type),
      icon: typeof group.icon === 'string' ? group.icon : undefined,
      items: texts(group.items),
    })),
  }));
}

/** The one place the release-notes view is reported; consent is checked by the analytics client. */
export function trackChangelogViewed(): void {
  track(AnalyticsEvents.CHANGELOG_VIEWED);
}
