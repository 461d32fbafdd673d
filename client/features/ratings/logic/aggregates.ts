import {
  ATTENTION_THRESHOLD,
  type ClassStudentSummary,
  type MaterialClassRow,
  type MaterialClassStudentRating,
  type MaterialStudentClassRating,
  type RatingType,
} from '../types';

export interface CriterionScore {
  type: RatingType;
  score: number;
}

export interface UserRatings {
  user_id: number;
  first_name: string | null;
  last_name: string | null;
  ratings: CriterionScore[];
  average: number;
}

export interface ClassRatings {
  class_id: number;
  class_title: string;
  original_date: string | null;
  ratings: CriterionScore[];
  average: number;
}

/** Arithmetic mean; 0 for none. */
export function mean(values: readonly number[]): number {
  return values.length === 0 ? 0 : values.reduce((sum, v) => sum + v, 0) / values.length;
}

function groupBy<R, G extends { ratings: CriterionScore[]; average: number }>(
  rows: readonly R[],
  keyOf: (row: R) => number,
  start: (row: R) => Omit<G, 'ratings' | 'average'>,
  scoreOf: (row: R) => CriterionScore,
): G[] {
  const groups = new Map<number, G>();
  for (const row of rows) {
    const key = keyOf(row);
    let group = groups.get(key);
    if (!group) {
      group = { ...start(row), ratings: [], average: 0 } as unknown as G;
      groups.set(key, group);
    }
    group.ratings.push(scoreOf(row));
  }
  const out = [...groups.values()];
  for (const group of out) group.average = mean(group.ratings.map((r) => r.score));
  return out;
}

/** A class's flat ratings of a material, one group per student (names from the student's first row). */
export const groupByUser = (rows: readonly MaterialClassStudentRating[]): UserRatings[] =>
  groupBy<MaterialClassStudentRating, UserRatings>(
    rows,
    (r) => r.user_id,
    (r) => ({ user_id: r.user_id, first_name: r.first_name, last_name: r.last_name }),
    (r) => ({ type: r.rating_type, score: r.score }),
  );

/** A student's flat ratings of a material, one group per class (title and date from the class's first row). */
export const groupByClass = (rows: readonly MaterialStudentClassRating[]): ClassRatings[] =>
  groupBy<MaterialStudentClassRating, ClassRatings>(
    rows,
    (r) => r.class_id,
    (r) => ({ class_id: r.class_id, class_title: r.class_title, original_date: r.original_date }),
    (r) => ({ type: r.rating_type, score: r.score }),
  );

/** Σ(average × count) / Σ count; 0 when the counts sum to 0. */
export function weightedAverage(types: readonly { count: number; average: number }[]): number {
  const count = types.reduce((sum, t) => sum + (t.count || 0), 0);
  if (count <= 0) return 0;
  return types.reduce((sum, t) => sum + (t.average || 0) * (t.count || 0), 0) / count;
}

export const summaryCount = (row: ClassStudentSummary): number => row.types.reduce((sum, t) => sum + (t.count || 0), 0);

export const needsAttention = (average: number, threshold = ATTENTION_THRESHOLD): boolean => average < threshold;

/** Those below the threshold, lowest first. */
export function studentsNeedingAttention<T extends { average: number }>(rows: readonly T[], threshold = ATTENTION_THRESHOLD): T[] {
  return rows.filter((r) => needsAttention(r.average, threshold)).sort((a, b) => a.average - b.average);
}

/** Below the threshold lowest first, then the others highest first. */
export function attentionOrder<T extends { average: number }>(rows: readonly T[], threshold = ATTENTION_THRESHOLD): T[] {
  const others = rows.filter((r) => !needsAttention(r.average, threshold)).sort((a, b) => b.average - a.average);
  return [...studentsNeedingAttention(rows, threshold), ...others];
}

export const fullName = (first: string | null | undefined, last: string | null | undefined): string =>
  `${first ?? ''} ${last ?? ''}`.trim();

// --- distribution ------------------------------------------------------------

export const DISTRIBUTION_BANDS = ['1-1.5', '1.5-2', '2-2.5', '2.5-3', '3-3.5', '3.5-4', '4-4.5', '4.5-5'] as const;
export type DistributionBand = (typeof DISTRIBUTION_BANDS)[number];

/** The band of a class average: below 1.5, below 2, … below 4.5, else the last. */
export function bandOf(average: number): DistributionBand {
  const limits = [1.5, 2, 2.5, 3, 3.5, 4, 4.5];
  const index = limits.findIndex((limit) => average < limit);
  return DISTRIBUTION_BANDS[index === -1 ? DISTRIBUTION_BANDS.length - 1 : index];
}

export function distribution(classes: readonly { average: number }[]): { band: DistributionBand; count: number }[] {
  const counts = new Map<DistributionBand, number>(DISTRIBUTION_BANDS.map((band) => [band, 0]));
  for (const row of classes) {
    const band = bandOf(row.average);
    counts.set(band, counts.get(band)! + 1);
  }
  return DISTRIBUTION_BANDS.map((band) => ({ band, count: counts.get(band)! }));
}

/** max(⌈1.3 × highest count⌉, 3). */
export const distributionAxisMax = (counts: readonly number[]): number =>
  Math.max(Math.ceil(1.3 * Math.max(0, ...counts)), 3);

// --- evolution ---------------------------------------------------------------

export interface EvolutionPoint {
  date: Date;
  value: number;
  title: string;
}

const readDate = (text: string | null | undefined): Date | null => {
  if (!text) return null;
  const date = new Date(text);
  return Number.isNaN(date.getTime()) ? null : date;
};

/** The classes with a readable date, oldest first, valued by their average. */
export function evolutionPoints(classes: readonly MaterialClassRow[]): EvolutionPoint[] {
  return classes
    .flatMap((row) => {
      const date = readDate(row.original_date);
      return date ? [{ date, value: row.average, title: row.title }] : [];
    })
    .sort((a, b) => a.date.getTime() - b.date.getTime());
}

/** Indexes that carry an x label: the first, the last and every ⌈n/5⌉-th. */
export function evolutionLabelIndexes(n: number): Set<number> {
  const labelled = new Set<number>();
  if (n <= 0) return labelled;
  const step = Math.ceil(n / 5);
  for (let i = 0; i < n; i += step) labelled.add(i);
  labelled.add(0);
  labelled.add(n - 1);
  return labelled;
}

/** Horizontal room per point: tighter as points add up. */
export const evolutionSpacing = (n: number): number => (n > 10 ? 40 : n > 5 ? 50 : 60);

export { readDate };
