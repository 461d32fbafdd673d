import { useQuery } from '@tanstack/react-query';
import { paletteKeys } from './keys';
import { useDebouncedValue } from '@/hooks/useDebouncedValue';

export interface PaletteMember {
  id: number;
  firstName: string;
  lastName: string;
  pictureUrl?: string | null;
}

/** Finds up to `limit` members of the academy whose name or e-mail matches. */
export type PaletteMemberSearch = (academyId: number, query: string, limit: number) => Promise<PaletteMember[]>;

// The member list feature plugs its search in here; until then the palette
// has no member section.
let memberSearch: PaletteMemberSearch | null = null;

export function providePaletteMemberSearch(search: PaletteMemberSearch | null): void {
  memberSearch = search;
}

export const MEMBER_SEARCH_DELAY_MS = 300;
export const MEMBER_SEARCH_LIMIT = 5;
const MEMBER_SEARCH_FRESH_MS = 30_000;

export interface PaletteMembers {
  members: PaletteMember[];
  /** A search is waiting for the typing to stop or for its answer. */
  isSearching: boolean;
}

/** Members matching the query, for managers of an academy: asked once the typing has paused. */
export function usePaletteMembers(query: string, academyId: number | null, mayMatchMembers: boolean): PaletteMembers {
  const trimmed = query.trim();
  const settled = useDebouncedValue(trimmed, MEMBER_SEARCH_DELAY_MS);
  const search = memberSearch;
  const available = mayMatchMembers && academyId !== null && search !== null;
  const enabled = available && settled.length > 0;

  const result = useQuery({
    queryKey: paletteKeys.members(settled),
    queryFn: () => search!(academyId!, settled, MEMBER_SEARCH_LIMIT),
    enabled,
    staleTime: MEMBER_SEARCH_FRESH_MS,
  });

  if (!available || trimmed.length === 0) return { members: [], isSearching: false };
  const waiting = settled !== trimmed;
  return {
    members: enabled && !waiting ? (result.data ?? []) : [],
    isSearching: waiting || (enabled && result.isFetching),
  };
}
