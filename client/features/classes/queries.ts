import {
  useInfiniteQuery,
  useMutation,
  useQuery,
  useQueryClient,
  type QueryClient,
  type QueryKey,
} from '@tanstack/react-query';
import { classesApi, type AcademyClassParams, type UserClassFilters } from './api';
import { classKeys } from './keys';
import type { AssistantList, ClassChanges, ClassRecord, OccurrenceStatus } from './types';

const MINUTE = 60_000;
export const OWNER_PAGE_SIZE = 20;
export const USER_CLASSES_PAGE_SIZE = 20;

export function useAcademyClasses(
  academyId: number | null,
  { startDate, endDate, perPage }: { startDate?: string; endDate?: string; perPage?: number } = {},
) {
  return useQuery({
    queryKey: classKeys.academy(academyId ?? 0, startDate, endDate, perPage),
    queryFn: () =>
      classesApi.getClassesByAcademy(academyId!, { start_date: startDate, end_date: endDate, per_page: perPage }),
    enabled: academyId !== null,
    staleTime: 5 * MINUTE,
    gcTime: 10 * MINUTE,
    retry: 2,
  });
}

export function useAllClasses(enabled = true) {
  return useQuery({
    queryKey: classKeys.everything(),
    queryFn: classesApi.getAllClasses,
    enabled,
    staleTime: 5 * MINUTE,
    gcTime: 10 * MINUTE,
    retry: 2,
  });
}

/** One class; asked again whenever the window regains focus. */
export function useClass(academyId: number | null, classId: number | null) {
  return useQuery({
    queryKey: classKeys.one(academyId ?? 0, classId ?? 0),
    queryFn: () => classesApi.getClassById(academyId ?? 0, classId!),
    enabled: classId !== null && classId > 0,
    refetchOnWindowFocus: 'always',
  });
}

/**
 * The owner's classes of a period, paged on the server: 20 a page, a next
 * page while the last one was full.
 */
export function useOwnerClassesPaginated(
  academyId: number | null,
  params: Omit<AcademyClassParams, 'page' | 'per_page'> = {},
  pageSize = OWNER_PAGE_SIZE,
) {
  return useInfiniteQuery({
    queryKey: [...classKeys.owner(academyId ?? 0), 'paginated', pageSize, params] as const,
    queryFn: ({ pageParam }) =>
      classesApi.getClassesByAcademy(academyId!, { ...params, page: pageParam, per_page: pageSize }),
    initialPageParam: 1,
    getNextPageParam: (last, pages) => (last.length === pageSize ? pages.length + 1 : undefined),
    enabled: academyId !== null,
    staleTime: 3 * MINUTE,
  });
}

export function useAssistantProfessors(classId: number | null) {
  return useQuery({
    queryKey: classKeys.assistants(classId ?? 0),
    queryFn: () => classesApi.getAssistantProfessors(classId!),
    enabled: classId !== null && classId > 0,
    staleTime: 3 * MINUTE,
  });
}

/** A member's classes, 20 at a time, a next page while fewer than the total are loaded. */
export function useUserClasses(academyId: number | null, userId: number | null, filters: UserClassFilters) {
  return useInfiniteQuery({
    queryKey: classKeys.userClasses(academyId ?? 0, userId ?? 0, filters),
    queryFn: ({ pageParam }) =>
      classesApi.getUserClasses(academyId!, userId!, { ...filters, page: pageParam, per_page: USER_CLASSES_PAGE_SIZE }),
    initialPageParam: 1,
    getNextPageParam: (last, pages) => {
      const loaded = pages.reduce((n, p) => n + p.data.length, 0);
      return loaded < last.meta.total && last.data.length > 0 ? pages.length + 1 : undefined;
    },
    enabled: academyId !== null && userId !== null,
    staleTime: 3 * MINUTE,
  });
}

// --- cache edits ------------------------------------------------------------

type ClassList = ClassRecord[] | { pages: ClassRecord[][]; pageParams: unknown[] };

/** Applies `edit` to the class `classId` wherever a cached class list or page holds it. */
function editCachedClass(qc: QueryClient, prefix: QueryKey, classId: number, edit: (k: ClassRecord) => ClassRecord) {
  qc.setQueriesData<ClassList | ClassRecord>({ queryKey: prefix }, (data) => {
    if (!data) return data;
    const mapList = (list: ClassRecord[]) => list.map((k) => (k.id === classId ? edit(k) : k));
    if (Array.isArray(data)) return mapList(data);
    if ('pages' in data && Array.isArray(data.pages)) {
      return { ...data, pages: data.pages.map((p) => (Array.isArray(p) ? mapList(p) : p)) };
    }
    if ('id' in data && data.id === classId) return edit(data);
    return data;
  });
}

const refreshClasses = (qc: QueryClient) => qc.invalidateQueries({ queryKey: classKeys.all() });
const refreshOwner = (qc: QueryClient, academyId: number | null) =>
  qc.invalidateQueries({ queryKey: academyId === null ? classKeys.ownerAll() : classKeys.owner(academyId) });

export function useJoinClass() {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: (classId: number) => classesApi.joinClass(classId),
    onSuccess: (_v, classId) => {
      editCachedClass(qc, classKeys.all(), classId, (k) => ({ ...k, is_enrolled: true, enrollment_status: 'booked' }));
      return refreshClasses(qc);
    },
  });
}

export function useLeaveClass() {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: (classId: number) => classesApi.leaveClass(classId),
    onSuccess: () => refreshClasses(qc),
  });
}

export function useUpdateClass(academyId: number | null) {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: ({ classId, changes }: { classId: number; changes: ClassChanges }) =>
      classesApi.updateClass(classId, changes),
    onSuccess: (_v, { classId }) =>
      Promise.all([
        refreshClasses(qc),
        qc.invalidateQueries({ queryKey: classKeys.materials(classId) }),
        refreshOwner(qc, academyId),
      ]),
  });
}

/** Cancel or reactivate: the owner's cached list shows the new status at once and gets it back on failure. */
function useStatusChange(academyId: number | null, status: OccurrenceStatus, call: (classId: number, reason: string) => Promise<void>) {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: ({ classId, reason = '' }: { classId: number; reason?: string }) => call(classId, reason),
    onMutate: async ({ classId }) => {
      const prefix = academyId === null ? classKeys.ownerAll() : classKeys.owner(academyId);
      await qc.cancelQueries({ queryKey: prefix });
      const before = qc.getQueriesData({ queryKey: prefix });
      editCachedClass(qc, prefix, classId, (k) => ({ ...k, status }));
      return { before };
    },
    onError: (_e, _v, context) => context?.before.forEach(([key, data]) => qc.setQueryData(key, data)),
    onSettled: () => Promise.all([refreshOwner(qc, academyId), refreshClasses(qc)]),
  });
}

export const useCancelClass = (academyId: number | null) =>
  useStatusChange(academyId, 'canceled', (classId, reason) => classesApi.cancelClass(classId, reason));
export const useReactivateClass = (academyId: number | null) =>
  useStatusChange(academyId, 'normal', (classId) => classesApi.reactivateClass(classId));

/** Saves the caller's new note (`noteId` absent) or an existing one; deletes one. */
export function useClassNotes(academyId: number | null, classId: number) {
  const qc = useQueryClient();
  const settled = () => Promise.all([refreshOwner(qc, academyId), refreshClasses(qc)]);
  const save = useMutation({
    mutationFn: ({ noteId, text }: { noteId?: number; text: string }) =>
      noteId === undefined ? classesApi.updateClassNotes(classId, text) : classesApi.updateClassNoteById(classId, noteId, text),
    onSuccess: settled,
  });
  const remove = useMutation({
    mutationFn: (noteId: number) => classesApi.deleteClassNote(classId, noteId),
    onSuccess: settled,
  });
  return { save, remove };
}

export function useAssignUserToClass(academyId: number | null) {
  const qc = useQueryClient();
  return useMutation({
    mutationFn: ({ userId, classId }: { userId: number; classId: number }) =>
      classesApi.assignUserToClass(academyId!, userId, classId),
    onSettled: () => Promise.all([refreshClasses(qc), refreshOwner(qc, academyId)]),
  });
}

export function useAssistantChanges(classId: number) {
  const qc = useQueryClient();
  const key = classKeys.assistants(classId);
  const refresh = () => Promise.all([qc.invalidateQueries({ queryKey: key }), refreshClasses(qc)]);
  const add = useMutation({
    mutationFn: (userIds: number[]) =>
      userIds.length === 1
        ? classesApi.addAssistantProfessor(classId, userIds[0])
        : classesApi.addAssistantProfessorsBulk(classId, userIds),
    onSettled: refresh,
  });
  const remove = useMutation({
    mutationFn: (userId: number) => classesApi.removeAssistantProfessor(classId, userId),
    onMutate: async (userId) => {
      await qc.cancelQueries({ queryKey: key });
      const before = qc.getQueryData<AssistantList>(key);
      if (before) {
        qc.setQueryData<AssistantList>(key, {
          assistants: before.assistants.filter((a) => a.userId !== userId),
          total: before.total - 1,
        });
      }
      return { before };
    },
    onError: (_e, _v, context) => {
      if (context?.before) qc.setQueryData(key, context.before);
    },
    onSettled: refresh,
  });
  return { add, remove };
}
