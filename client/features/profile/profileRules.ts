// How the profile store keeps the signed-in user, the active academy and the
// academies cache consistent. Every action that changes the user runs
// `normalizeProfile`, so the screens can trust `user.academy_id` and
// `user.academy` to name the academy they work on.
import { mapAcademyFields, mergeAcademy, sameAcademy, type Academy } from '@/features/academies/types';
import type { User, UserAcademy } from '@/features/users/types';

export type AcademiesCache = Record<number, Academy>;

export interface ProfileData {
  user: User | null;
  activeAcademyId: number | null;
  academiesCache: AcademiesCache;
}

const isId = (value: unknown): value is number => typeof value === 'number' && Number.isInteger(value);

/** The distinct academy ids of the user's memberships, in the order the server lists them. */
export function membershipAcademyIds(user: User | null): number[] {
  const ids: number[] = [];
  for (const entry of user?.user_roles ?? []) {
    if (isId(entry?.academy_id) && !ids.includes(entry.academy_id)) ids.push(entry.academy_id);
  }
  return ids;
}

function cacheWith(cache: AcademiesCache, changes: Partial<Academy>): AcademiesCache {
  if (!isId(changes.id)) return cache;
  return { ...cache, [changes.id]: mergeAcademy(cache[changes.id], changes) };
}

/**
 * The state with a newer cached record; the user's copy of the same academy
 * follows it, or normalising would merge the older copy back over it.
 */
function withCache(state: ProfileData, academiesCache: AcademiesCache): ProfileData {
  const { user } = state;
  const id = user?.academy?.id;
  const fresh = isId(id) ? academiesCache[id] : undefined;
  if (!user || !fresh) return { ...state, academiesCache };
  return { ...state, academiesCache, user: { ...user, academy: fresh as unknown as UserAcademy } };
}

/**
 * The state after a change of user or of preferred academy. `preferredId`
 * wins when it names one of the user's academies; otherwise the current
 * active academy stays if it still is one, else the first membership does.
 */
export function normalizeProfile(state: ProfileData, preferredId?: number | null): ProfileData {
  const { user } = state;
  if (!user) return { user: null, activeAcademyId: null, academiesCache: {} };

  const own = user.academy ? mapAcademyFields(user.academy) : null;
  const academiesCache = own ? cacheWith(state.academiesCache, own) : state.academiesCache;
  const ids = membershipAcademyIds(user);
  const candidates = [preferredId, state.activeAcademyId];
  const activeAcademyId = candidates.find((id): id is number => isId(id) && ids.includes(id)) ?? ids[0] ?? null;

  let academy: UserAcademy | null = null;
  let academyId: number | null = null;
  if (activeAcademyId !== null) {
    academyId = activeAcademyId;
    const cached = academiesCache[activeAcademyId];
    if (cached) academy = cached as unknown as UserAcademy;
    else if (user.academy?.id === activeAcademyId) academy = user.academy;
  } else if (user.academy && own?.draft === true && isId(own.id)) {
    // The creator of a draft has no membership yet but must still see it.
    academyId = own.id;
    academy = academiesCache[own.id] as unknown as UserAcademy;
  }
  return { user: { ...user, academy_id: academyId, academy }, activeAcademyId, academiesCache };
}

/** The state after `setAcademyInCache`; the same state object when nothing compared changes. */
export function withAcademyInCache(state: ProfileData, academy: Partial<Academy>): ProfileData {
  if (!isId(academy.id)) return state;
  const before = state.academiesCache[academy.id];
  const after = mergeAcademy(before, academy);
  if (before && sameAcademy(before, after)) return state;
  const next = withCache(state, { ...state.academiesCache, [academy.id]: after });
  return state.user?.academy_id === academy.id ? normalizeProfile(next) : next;
}

/** The state after `setActiveAcademy`; the same state object when it would change nothing. */
export function withActiveAcademy(state: ProfileData, id: number, academy?: Partial<Academy>): ProfileData {
  const current = state.user?.academy ? mapAcademyFields(state.user.academy) : undefined;
  if (id === state.activeAcademyId && (!academy || sameAcademy(current, { ...current, ...academy }))) return state;
  const academiesCache = academy ? cacheWith(state.academiesCache, { ...academy, id }) : state.academiesCache;
  return normalizeProfile(withCache(state, academiesCache), id);
}
