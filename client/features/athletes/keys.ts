/** "global" stands for every academy of the user. */
const scope = (academyId: number | null | undefined) => academyId ?? 'global';

export const athleteKeys = {
  sportProfiles: (userId: number) => ['user-sport-profiles', userId] as const,
  tagStats: (userId: number, academyId?: number | null) => ['user-tag-stats', userId, scope(academyId)] as const,
  materialsStats: (userId: number, academyId?: number | null) => ['user-materials-stats', userId, scope(academyId)] as const,
  licenses: (userId: number) => ['federation-licenses', userId] as const,
};
