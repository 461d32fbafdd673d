export const RatingType = {
  Understanding: 'understanding',
  Relevance: 'relevance',
  Execution: 'execution',
  Explanation: 'explanation',
  Difficulty: 'difficulty',
} as const;
export type RatingType = (typeof RatingType)[keyof typeof RatingType];

/** The form's order of criteria. */
export const RATING_CRITERIA: RatingType[] = ['relevance', 'understanding', 'execution', 'explanation', 'difficulty'];

/** A student whose average is below this (strictly) needs attention. */
export const ATTENTION_THRESHOLD = 2.5;

export interface RatingEntry {
  type: RatingType;
  score: number;
  comment?: string;
}

export interface MyRatingRow {
  id: number;
  material_id: number;
  class_id: number;
  student_id: number;
  type: RatingType;
  score: number;
  comment?: string | null;
  created_at: string;
  updated_at: string;
}

export interface MyRating {
  ratings: MyRatingRow[];
  comment?: string | null;
}

/** GET /api/classes/{classId}/materials/{materialId}/ratings/list */
export interface MaterialClassStats {
  average_score: number;
  total_ratings: number;
  ratings_by_type: { type: RatingType; count: number; average: number }[];
}

/** GET …/materials/{materialId}/ratings/overview */
export interface MaterialRatingOverview {
  average: number | null;
  rating_count: number;
  per_type: { type: RatingType; average: number }[];
}

export interface MaterialClassRow {
  class_id: number;
  title: string;
  original_date: string | null;
  average: number;
  rating_count: number;
}

export interface MaterialStudentRow {
  user_id: number;
  first_name: string | null;
  last_name: string | null;
  average: number;
  rating_count: number;
}

export interface MaterialClassStudentRating {
  user_id: number;
  first_name: string | null;
  last_name: string | null;
  rating_type: RatingType;
  score: number;
}

export interface MaterialStudentClassRating {
  class_id: number;
  class_title: string;
  original_date: string | null;
  rating_type: RatingType;
  score: number;
}

export interface ClassRatingAverage {
  average: number;
  count: number;
}

export interface ClassStudentSummary {
  student_id: number;
  student_name: string;
  types: { type?: RatingType; count: number; average: number }[];
}

export interface StudentClassRating {
  material_id: number;
  material_title: string;
  rating_type: RatingType;
  score: number;
  comment: string | null;
  created_at: string;
}
