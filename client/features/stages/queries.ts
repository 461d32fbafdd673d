import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { stagesApi } from './api';
import { stageKeys } from './keys';
import type { StageHostRequest, StageInput } from './types';

const MINUTE = 60_000;

/** Every workshop the caller may see (the server decides which). */
export function useStages(enabled = true) {
  return useQuery({
    queryKey: stageKeys.all(),
    queryFn: stagesApi.getAllStages,
    enabled,
    retry: 2,
    staleTime: 5 * MINUTE,
    gcTime: 10 * MINUTE,
  });
}

export function useStageById(id: number | null) {
  return useQuery({
    queryKey: stageKeys.one(id ?? 0),
    queryFn: () => stagesApi.getStageById(id!),
    enabled: id !== null && id > 0,
  });
}

/** The active academy's workshops, whatever their review state. */
export function useOwnerStages() {
  const academyId = useActiveAcademyId();
  return useQuery({
    queryKey: stageKeys.owner(academyId ?? 0),
    queryFn: async () => (await stagesApi.getAllStages()).filter((stage) => stage.academyId === academyId),
    enabled: academyId !== null,
  });
}

function useStagesRefresh() {
  const queryClient = useQueryClient();
  return () => {
    void queryClient.invalidateQueries({ queryKey: stageKeys.all() });
    void queryClient.invalidateQueries({ queryKey: ['owner-stages'] });
  };
}

export function useProposeStage() {
  const refresh = useStagesRefresh();
  return useMutation({ mutationFn: (data: StageInput) => stagesApi.proposeStage(data), onSettled: refresh });
}

/** The form's create path; the same call as a proposal. */
export const useCreateStage = useProposeStage;

export function useAddConfirmedStage() {
  const refresh = useStagesRefresh();
  return useMutation({ mutationFn: (data: StageInput) => stagesApi.addConfirmedStage(data), onSettled: refresh });
}

export function useRequestStage() {
  const refresh = useStagesRefresh();
  return useMutation({
    mutationFn: ({ stageId, academyRequest }: { stageId: number; academyRequest: StageHostRequest }) =>
      stagesApi.requestStage(stageId, academyRequest),
    onSettled: refresh,
  });
}

export function useValidateStage() {
  const refresh = useStagesRefresh();
  return useMutation({ mutationFn: (id: number) => stagesApi.validateStage(id), onSettled: refresh });
}

export function useDeleteStage() {
  const refresh = useStagesRefresh();
  return useMutation({ mutationFn: (id: number) => stagesApi.deleteStage(id), onSettled: refresh });
}

export function useUpdateStage() {
  const queryClient = useQueryClient();
  const refresh = useStagesRefresh();
  return useMutation({
    mutationFn: ({ id, data }: { id: number; data: StageInput }) => stagesApi.updateStage(id, data),
    onSettled: (_result, _error, { id }) => {
      refresh();
      void queryClient.invalidateQueries({ queryKey: stageKeys.one(id) });
    },
  });
}
