// Query keys of academies and their addresses. Other resources invalidate
// these exact values (a new academy refreshes ["academies"]), so they keep
// their shape even where a common prefix would read better.
export const academyKeys = {
  all: () => ['academies'] as const,
  detail: (id: number) => ['academies', id] as const,
  /** Every "user's academies" list, whoever the user. */
  userAcademiesAll: () => ['user', 'academies'] as const,
  userAcademies: (userId: number, academyIds: readonly number[]) => ['user', 'academies', userId, ...academyIds] as const,
  addresses: (academyId: number) => ['academy-addresses', academyId] as const,
  address: (academyId: number, id: number) => ['academy-addresses', academyId, id] as const,
};
