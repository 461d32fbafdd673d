import { useMutation, useQuery, useQueryClient, type QueryClient } from '@tanstack/react-query';
import { classesApi } from '@/features/classes/api';
import { classKeys } from '@/features/classes/keys';
import { recurrenceApi } from './api';
import { ruleKeys } from './keys';
import type { AutoEnrolledMember, RuleBody } from './types';

const MINUTE = 60_000;

/** The academy's rules, as the agenda and the class screens read them. */
export function useRecurrenceRules(academyId: number | null) {
  return useQuery({
    queryKey: ruleKeys.rules(academyId ?? 0),
    queryFn: () => recurrenceApi.getRecurrenceRules(academyId!),
    enabled: academyId !== null,
    staleTime: 5 * MINUTE,
    gcTime: 10 * MINUTE,
    retry: 2,
  });
}

/** The same list for the owner's screens. */
export function useOwnerRecurrenceRules(academyId: number | null) {
  return useQuery({
    queryKey: ruleKeys.ownerRules(academyId ?? 0),
    queryFn: () => recurrenceApi.getRecurrenceRules(academyId!),
    enabled: academyId !== null,
    staleTime: 5 * MINUTE,
  });
}

export function useClassesByRule(academyId: number | null, ruleId: number | null) {
  return useQuery({
    queryKey: ruleKeys.classesByRule(academyId ?? 0, ruleId ?? 0),
    queryFn: () => recurrenceApi.getClassesByRecurrenceRule(academyId!, ruleId!),
    enabled: academyId !== null && ruleId !== null,
    staleTime: 3 * MINUTE,
  });
}

export function useAutoEnrollStudents(academyId: number | null, ruleId: number | null) {
  return useQuery({
    queryKey: ruleKeys.autoEnroll(academyId ?? 0, ruleId ?? 0),
    queryFn: () => recurrenceApi.getAutoEnrollStudents(academyId!, ruleId!),
    enabled: academyId !== null && ruleId !== null,
    staleTime: 3 * MINUTE,
  });
}

/** After a rule changes: both rule lists, every class list and the owner's classes. */
function refreshAfterRuleChange(qc: QueryClient, academyId: number) {
  return Promise.all([
    qc.invalidateQueries({ queryKey: ruleKeys.rules(academyId) }),
    qc.invalidateQueries({ queryKey: ruleKeys.ownerRules(academyId) }),
    qc.invalidateQueries({ queryKey: classKeys.all() }),
    qc.invalidateQueries({ queryKey: classKeys.owner(academyId) }),
  ]);
}

export function useSaveRule(academyId: number) {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: ({ ruleId, body }: { ruleId?: number; body: RuleBody }) =>
      ruleId === undefined
        ? recurrenceApi.createRecurrenceRule(academyId, body)
        : recurrenceApi.updateRecurrenceRule(academyId, ruleId, body),
    onSuccess: () => refreshAfterRuleChange(qc, academyId),
  });
}

export function useDeleteRule(academyId: number) {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: (ruleId: number) => recurrenceApi.deleteRecurrenceRule(academyId, ruleId),
    onSuccess: () => refreshAfterRuleChange(qc, academyId),
  });
}

/** Opening an occurrence stores it as a class (or finds the stored one). */
export function useCreateClassFromRecurrence(academyId: number) {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: ({ ruleId, classDate }: { ruleId: number; classDate: string }) =>
      classesApi.createClassFromRecurrence(academyId, ruleId, classDate),
    onSuccess: () => refreshAfterRuleChange(qc, academyId),
  });
}

export function useAutoEnrollChanges(academyId: number, ruleId: number) {
  const qc = useQueryClient();
  const key = ruleKeys.autoEnroll(academyId, ruleId);
  const refresh = () =>
    Promise.all([
      qc.invalidateQueries({ queryKey: key }),
      qc.invalidateQueries({ queryKey: ruleKeys.ownerRules(academyId) }),
    ]);
  const add = useMutation({
    mutationFn: (userId: number) => recurrenceApi.addAutoEnrollStudent(academyId, ruleId, userId),
    onSettled: refresh,
  });
  const remove = useMutation({
    mutationFn: (userId: number) => recurrenceApi.removeAutoEnrollStudent(academyId, ruleId, userId),
    onMutate: async (userId) => {
      await qc.cancelQueries({ queryKey: key });
      const before = qc.getQueryData<AutoEnrolledMember[]>(key);
      if (before) qc.setQueryData(key, before.filter((m) => m.id !== userId));
      return { before };
    },
    onError: (_e, _v, context) => {
      if (context?.before) qc.setQueryData(key, context.before);
    },
    onSettled: refresh,
  });
  return { add, remove };
}
