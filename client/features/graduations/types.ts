// Graduation records as the server sends them (wire names kept).

/** One belt promotion of one user in one sport. */
export interface Graduation {
  id: number;
  sportId: number;
  beltColor: string;
  stripes?: number;
  /** ISO date-time text. */
  dateAwarded: string;
  awardedBy?: string | null;
  notes?: string | null;
}

/** What creating or updating a graduation sends; empty texts are left out. */
export interface GraduationInput {
  sportId: number;
  beltColor: string;
  stripes: number;
  dateAwarded: string;
  awardedBy?: string;
  notes?: string;
}

/** A graduation collected during sign-up, before the account exists. */
export interface SignupGraduation {
  /** The time it was added, in milliseconds, as text. */
  id: string;
  sportId: number;
  sportSlug: string;
  sportName: string;
  beltColor: string;
  stripes: number;
  gradeName: string;
  dateAwarded: string;
  awardedBy?: string;
  notes?: string;
}
