import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { materialsApi } from './api';
import { materialKeys } from './keys';
import type { MaterialInput, TagInput, TagUpdate } from './types';

const MINUTE = 60_000;

const validId = (value: number | null | undefined): value is number =>
  typeof value === 'number' && Number.isInteger(value) && value > 0;

/** The academy's whole library; the screens filter and sort it themselves. */
export function useAcademyMaterialsQuery(academyId: number | null) {
  return useQuery({
    queryKey: materialKeys.academy(academyId ?? 0),
    queryFn: () => materialsApi.getAcademyMaterials(academyId!),
    enabled: validId(academyId),
    staleTime: 3 * MINUTE,
  });
}

export function useMaterial(academyId: number | null, materialId: number | null) {
  return useQuery({
    queryKey: materialKeys.one(academyId ?? 0, materialId ?? 0),
    queryFn: () => materialsApi.getMaterial(academyId!, materialId!),
    enabled: validId(academyId) && validId(materialId),
    staleTime: 5 * MINUTE,
  });
}

export function useClassMaterials(classId: number | null) {
  return useQuery({
    queryKey: materialKeys.ofClass(classId ?? 0),
    queryFn: () => materialsApi.getClassMaterials(classId!),
    enabled: validId(classId),
    staleTime: 2 * MINUTE,
  });
}

/** Tags are read fresh on every mount: another manager may have changed them. */
export function useMaterialTags(academyId: number | null, includeInactive = false) {
  return useQuery({
    queryKey: materialKeys.tags(academyId ?? 0, includeInactive),
    queryFn: () => materialsApi.getTags(academyId!, includeInactive),
    enabled: validId(academyId),
    staleTime: 0,
    gcTime: 10 * MINUTE,
    refetchOnMount: 'always',
    refetchOnReconnect: true,
    refetchOnWindowFocus: false,
    retry: 3,
  });
}

function useRefreshMaterials(academyId: number) {
  const qc = useQueryClient();
  return () => qc.invalidateQueries({ queryKey: materialKeys.academy(academyId) });
}

function useRefreshTags(academyId: number) {
  const qc = useQueryClient();
  return () => qc.invalidateQueries({ queryKey: materialKeys.tagsOf(academyId) });
}

export function useCreateMaterial(academyId: number) {
  const refresh = useRefreshMaterials(academyId);
  return useMutation({ mutationFn: (data: MaterialInput) => materialsApi.createMaterial(academyId, data), onSuccess: refresh });
}

export function useUpdateMaterial(academyId: number) {
  const qc = useQueryClient();
  const refresh = useRefreshMaterials(academyId);
  return useMutation({
    mutationFn: ({ id, data }: { id: number; data: MaterialInput }) => materialsApi.updateMaterial(academyId, id, data),
    onSuccess: (_result, { id }) =>
      Promise.all([refresh(), qc.invalidateQueries({ queryKey: materialKeys.one(academyId, id) })]),
  });
}

export function useDeleteMaterial(academyId: number) {
  const refresh = useRefreshMaterials(academyId);
  return useMutation({ mutationFn: (id: number) => materialsApi.deleteMaterial(academyId, id), onSuccess: refresh });
}

export function useCreateTag(academyId: number) {
  const refresh = useRefreshTags(academyId);
  return useMutation({ mutationFn: (data: TagInput) => materialsApi.createAcademyTag(academyId, data), onSuccess: refresh });
}

export function useUpdateTag(academyId: number) {
  const refresh = useRefreshTags(academyId);
  return useMutation({
    mutationFn: ({ id, data }: { id: number; data: TagUpdate }) => materialsApi.updateAcademyTag(academyId, id, data),
    onSuccess: refresh,
  });
}

export function useDeleteTag(academyId: number) {
  const refresh = useRefreshTags(academyId);
  return useMutation({ mutationFn: (id: number) => materialsApi.deleteAcademyTag(academyId, id), onSuccess: refresh });
}
