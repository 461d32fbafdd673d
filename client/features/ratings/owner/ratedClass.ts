import type { RatedClass } from '../queries';

/** Participants: the count the server gives, else the students listed, else 0. */
export const participantsOf = (cls: RatedClass): number =>
  typeof cls.participants_count === 'number' ? cls.participants_count : (cls.students?.length ?? 0);

/** The class's day: moved date, else planned date, else start time. */
export const classDateOf = (cls: { actual_date?: string | null; original_date?: string | null; start_time?: string | null }) =>
  cls.actual_date || cls.original_date || cls.start_time || null;
