import { userKeys } from '@/features/users/keys';

export const graduationKeys = {
  /** Every sport's graduations of one user: what a change refreshes. */
  ofUser: (userId: number) => ['graduations', userId] as const,
  ofUserInSport: (userId: number, sportSlug: string) => ['graduations', userId, sportSlug] as const,
  /** The user record, which the member and profile views read the belt from. */
  user: (userId: number) => [...userKeys.all(), userId] as const,
};
