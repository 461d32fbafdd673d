import { useQuery } from '@tanstack/react-query';
import { STAGES_QUERY_KEY } from '@/features/stages/keys';
import type { Stage } from '@/features/stages/types';
import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import type { Period } from './days';

const MINUTE = 60_000;

/** Under the workshops' own key, so that their changes refresh the agenda too. */
export const periodStagesKey = (from: string, to: string) => [STAGES_QUERY_KEY, 'period', from, to] as const;

export const getStagesOfPeriod = (from: string, to: string) =>
  payloadOf<Stage[]>(apiClient.get('/api/stages', { params: { from, to } }));

/** The workshops held in the period; the agenda shows those that were validated. */
export function usePeriodStages(period: Period, enabled = true) {
  const from = period.from.toISOString();
  const to = period.to.toISOString();
  return useQuery({
    queryKey: periodStagesKey(from, to),
    queryFn: async () => (await getStagesOfPeriod(from, to)).filter((s) => s.status === 'validated'),
    enabled,
    staleTime: 5 * MINUTE,
    gcTime: 10 * MINUTE,
    retry: 1,
  });
}
