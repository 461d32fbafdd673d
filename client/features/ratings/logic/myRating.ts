import { RATING_CRITERIA, type MyRating, type RatingEntry, type RatingType } from '../types';

/** What the server answers for the caller's rating of one material in one class. */
export interface ServerMyRating {
  ratings?: unknown;
}

interface ServerRatingItem {
  type: RatingType;
  rating?: { score?: number | null; comment?: string | null; created_at?: string | null; updated_at?: string | null } | null;
}

/** Submission order of the criteria (the form shows them in another order). */
export const ENTRY_ORDER: RatingType[] = ['understanding', 'relevance', 'execution', 'explanation', 'difficulty'];

export type Scores = Record<RatingType, number>;

export const emptyScores = (): Scores =>
  Object.fromEntries(RATING_CRITERIA.map((type) => [type, 0])) as Scores;

/**
 * The caller's rating as the screens read it; null when the answer holds no
 * list. A criterion the server left without a rating reads as score 0.
 */
export function toMyRating(body: ServerMyRating | null | undefined, classId: number, materialId: number, now = new Date()): MyRating | null {
  const list = body?.ratings;
  if (!Array.isArray(list)) return null;
  const nowText = now.toISOString();
  const ratings = (list as ServerRatingItem[]).map((item) => {
    const rating = item?.rating ?? null;
    const created = rating?.created_at || nowText;
    return {
      id: 0,
      material_id: materialId,
      class_id: classId,
      student_id: 0,
      type: item?.type,
      score: typeof rating?.score === 'number' ? rating.score : 0,
      comment: rating?.comment ?? null,
      created_at: created,
      updated_at: rating?.updated_at || rating?.created_at || nowText,
    };
  });
  return { ratings, comment: ratings[0]?.comment ?? null };
}

/** Whether a loaded rating holds at least one scored criterion. */
export const hasRating = (rating: MyRating | null | undefined): boolean =>
  !!rating && rating.ratings.some((row) => row.score > 0);

/** The form's start values. */
export function scoresOf(rating: MyRating | null | undefined): Scores {
  const scores = emptyScores();
  for (const row of rating?.ratings ?? []) {
    if (row.type in scores && row.score > 0) scores[row.type] = row.score;
  }
  return scores;
}

/** One entry per criterion scored above 0, in submission order, all with the one comment (left out when blank). */
export function buildEntries(scores: Partial<Scores>, comment: string): RatingEntry[] {
  const text = comment.trim();
  return ENTRY_ORDER.filter((type) => (scores[type] ?? 0) > 0).map((type) =>
    text ? { type, score: scores[type]!, comment: text } : { type, score: scores[type]! },
  );
}
