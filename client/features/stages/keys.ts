export const STAGES_QUERY_KEY = 'stages';

export const stageKeys = {
  all: () => [STAGES_QUERY_KEY] as const,
  one: (id: number) => [STAGES_QUERY_KEY, id] as const,
  owner: (academyId: number) => ['owner-stages', academyId] as const,
};
