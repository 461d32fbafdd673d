import { useMemo } from 'react';
import { useAcademyMaterialsQuery } from '../queries';
import type { ContentTypeFilter, MaterialSort, TagCount } from '../stores';
import type { Material } from '../types';

const frenchCollator = new Intl.Collator('fr');

/** The labels of a material's tags; the older label list only when asked and `tagV2` is absent. */
export function tagLabelsOf(material: Material, legacyFallback = false): string[] {
  if (material.tagV2) return material.tagV2.map((tag) => tag.label);
  return legacyFallback ? (material.tags ?? []) : [];
}

const timeOf = (value: string | undefined) => {
  const time = value ? Date.parse(value) : Number.NaN;
  return Number.isNaN(time) ? 0 : time;
};

export function sortMaterials(materials: readonly Material[], sortBy: string): Material[] {
  const list = [...materials];
  switch (sortBy) {
    case 'date-asc':
      return list.sort((a, b) => timeOf(a.created_at) - timeOf(b.created_at));
    case 'date-desc':
      return list.sort((a, b) => timeOf(b.created_at) - timeOf(a.created_at));
    case 'title-asc':
      return list.sort((a, b) => frenchCollator.compare(a.title, b.title));
    case 'title-desc':
      return list.sort((a, b) => frenchCollator.compare(b.title, a.title));
    default:
      return list;
  }
}

export interface MaterialFilters {
  search: string;
  tags: readonly string[];
  sortBy: MaterialSort | string;
  contentType?: ContentTypeFilter;
  /** Read the older label list when `tagV2` is absent (the class pickers). */
  legacyTags?: boolean;
}

export function filterMaterials(materials: readonly Material[], filters: MaterialFilters): Material[] {
  let list = [...materials];
  if (filters.contentType === 'has_video') list = list.filter((m) => !!m.youtube_link?.trim());
  else if (filters.contentType === 'has_web_link') list = list.filter((m) => !!m.web_link?.trim());
  const needle = filters.search.trim().toLowerCase();
  if (needle) {
    list = list.filter((m) => m.title.toLowerCase().includes(needle) || (m.content ?? '').toLowerCase().includes(needle));
  }
  if (filters.tags.length > 0) {
    list = list.filter((m) => tagLabelsOf(m, filters.legacyTags).some((label) => filters.tags.includes(label)));
  }
  return sortMaterials(list, filters.sortBy);
}

/** Every tag label of the list with the number of materials carrying it, most used first. */
export function availableTagCounts(materials: readonly Material[], legacyTags = false): TagCount[] {
  const counts = new Map<string, number>();
  for (const material of materials) {
    for (const label of new Set(tagLabelsOf(material, legacyTags))) counts.set(label, (counts.get(label) ?? 0) + 1);
  }
  return [...counts].map(([label, count]) => ({ label, count })).sort((a, b) => b.count - a.count);
}

function useFiltered(academyId: number | null, filters: MaterialFilters) {
  const query = useAcademyMaterialsQuery(academyId);
  const { search, tags, sortBy, contentType, legacyTags } = filters;
  const derived = useMemo(() => {
    const all = query.data ?? [];
    const materials = filterMaterials(all, { search, tags, sortBy, contentType, legacyTags });
    return {
      materials,
      availableTags: availableTagCounts(all, legacyTags),
      totalCount: all.length,
      filteredCount: materials.length,
    };
  }, [query.data, search, tags, sortBy, contentType, legacyTags]);
  return { ...derived, query };
}

/** The library screens' view of the academy's materials. */
export function useSupportsMaterials(
  academyId: number | null,
  search: string,
  tags: readonly string[],
  sortBy: MaterialSort,
  contentType: ContentTypeFilter,
) {
  return useFiltered(academyId, { search, tags, sortBy, contentType });
}

/** The class pickers' view: no content type, older tag lists read where needed. */
export function useAcademyMaterials(academyId: number | null, search: string, tags: readonly string[], sortBy: MaterialSort) {
  return useFiltered(academyId, { search, tags, sortBy, legacyTags: true });
}
