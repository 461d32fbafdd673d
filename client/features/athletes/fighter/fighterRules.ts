// The fighter profile's choices, as plain functions: which academy its
// figures cover, the bars of the tag chart and the position in a card strip.
import type { TagWeight, TechniqueStats } from '../types';

/** Figures of one academy, of all the user's academies, or none to show. */
export type AcademyScope = { kind: 'all' } | { kind: 'academy'; academyId: number } | { kind: 'none' };

export interface ScopeInput {
  isOwn: boolean;
  /** The selector's choice on one's own profile; null is "All academies". */
  selectedAcademyId: number | null;
  activeAcademyId: number | null;
  /** The viewer's own academy (`academy_id` of his record). */
  viewerAcademyId: number | null | undefined;
}

export function academyScope({ isOwn, selectedAcademyId, activeAcademyId, viewerAcademyId }: ScopeInput): AcademyScope {
  if (isOwn) return selectedAcademyId === null ? { kind: 'all' } : { kind: 'academy', academyId: selectedAcademyId };
  const academyId = activeAcademyId ?? viewerAcademyId ?? null;
  return academyId === null ? { kind: 'none' } : { kind: 'academy', academyId };
}

export const scopeAcademyId = (scope: AcademyScope): number | null => (scope.kind === 'academy' ? scope.academyId : null);

export const MAX_TAG_BARS = 10;
export const MIN_BAR_PERCENT = 5;

export type TagSort = 'top' | 'az';

export interface TagBar extends TagWeight {
  /** Length of the bar, as a share of the largest weight shown (5 to 100). */
  percent: number;
}

const weightOf = (tag: TagWeight) => (Number.isFinite(tag.weight) ? tag.weight : 0);

/** The ten heaviest tags, in the chosen order, each bar at least 5 % long. */
export function tagBars(tags: TagWeight[], sort: TagSort, locale?: string): TagBar[] {
  const heaviest = [...tags].sort((a, b) => weightOf(b) - weightOf(a)).slice(0, MAX_TAG_BARS);
  const largest = heaviest.reduce((max, tag) => Math.max(max, weightOf(tag)), 0);
  const bars = heaviest.map((tag) => ({
    ...tag,
    percent: Math.max(MIN_BAR_PERCENT, largest > 0 ? (weightOf(tag) / largest) * 100 : 0),
  }));
  if (sort === 'az') bars.sort((a, b) => a.tag_label.localeCompare(b.tag_label, locale));
  return bars;
}

/** The label of the heaviest tag, none without tags. */
export function focusTag(tags: TagWeight[]): string | null {
  const [first] = tagBars(tags, 'top');
  return first?.tag_label ?? null;
}

export const EMPTY_STATS: TechniqueStats = { top_preferred: [], need_work: [], preferred: [], non_preferred: [] };

/** Lists the server left out read as empty. */
export function techniqueLists(stats: Partial<TechniqueStats> | null | undefined): TechniqueStats {
  const list = (value: unknown) => (Array.isArray(value) ? value : []);
  return {
    top_preferred: list(stats?.top_preferred),
    need_work: list(stats?.need_work),
    preferred: list(stats?.preferred),
    non_preferred: list(stats?.non_preferred),
  };
}

export const CARD_GAP = 10;
const CARD_MAX = 400;
const STRIP_MARGIN = 42;
const END_TOLERANCE = 5;

/** A technique card's width for a window width. */
export function techniqueCardWidth(windowWidth: number): number {
  return Math.max(0, Math.min(windowWidth - STRIP_MARGIN, CARD_MAX));
}

export interface StripPosition {
  scrollLeft: number;
  scrollWidth: number;
  clientWidth: number;
}

/** The card the strip shows; the last one once the strip is within 5 pixels of its end. */
export function currentCardIndex({ scrollLeft, scrollWidth, clientWidth }: StripPosition, cardWidth: number, count: number): number {
  if (count <= 0) return 0;
  const scrolls = scrollWidth > clientWidth;
  if (scrolls && scrollLeft + clientWidth >= scrollWidth - END_TOLERANCE) return count - 1;
  const step = cardWidth + CARD_GAP;
  const index = step > 0 ? Math.round(scrollLeft / step) : 0;
  return Math.min(count - 1, Math.max(0, index));
}
