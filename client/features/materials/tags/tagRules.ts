import { compareText } from '@/components/ui/table/sorting';
import type { Tag } from '../types';

/**
 * A tag's identifier: lower-case ASCII letters, digits and single hyphens
 * ("Demi-Garde Évolutive !" gives "demi-garde-evolutive").
 */
export function tagSlug(label: string): string {
  return label
    .toLowerCase()
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^a-z0-9\s-]/g, '')
    .trim()
    .replace(/\s+/g, '-')
    .replace(/-+/g, '-');
}

export const isAcademyTag = (tag: Tag) => tag.is_academy_tag || tag.academy_id !== null && tag.academy_id !== undefined;
export const isActiveTag = (tag: Tag) => tag.is_active !== false;

/** The colours offered for a tag: seven hues, each light, normal and dark. */
export const TAG_COLORS: readonly string[] = [
  '#93C5FD', '#3B82F6', '#1D4ED8',
  '#6EE7B7', '#10B981', '#047857',
  '#FCD34D', '#F59E0B', '#B45309',
  '#FCA5A5', '#EF4444', '#B91C1C',
  '#C4B5FD', '#8B5CF6', '#6D28D9',
  '#F9A8D4', '#EC4899', '#BE185D',
  '#67E8F9', '#06B6D4', '#0E7490',
];

/** Case-insensitive substring of the label or the slug; a blank query keeps all. */
export function matchesTagQuery(tag: Pick<Tag, 'label' | 'name'>, query: string): boolean {
  const needle = query.trim().toLowerCase();
  if (!needle) return true;
  return tag.label.toLowerCase().includes(needle) || (tag.name ?? '').toLowerCase().includes(needle);
}

export const byLabel = (a: Pick<Tag, 'label'>, b: Pick<Tag, 'label'>) => compareText(a.label, b.label);

const orderOf = (tag: Tag) => (typeof tag.display_order === 'number' ? tag.display_order : Number.POSITIVE_INFINITY);

/** The owner's own order: display order ascending, tags without one last, ties by label. */
export function byCustomOrder(a: Tag, b: Tag): number {
  const diff = orderOf(a) - orderOf(b);
  return diff !== 0 && !Number.isNaN(diff) ? diff : byLabel(a, b);
}

/** Newest first: by creation date, else by id. */
export function byNewest(a: Tag, b: Tag): number {
  const at = Date.parse(a.created_at);
  const bt = Date.parse(b.created_at);
  if (!Number.isNaN(at) && !Number.isNaN(bt) && at !== bt) return bt - at;
  return b.id - a.id;
}

export type TagColumn = 'order' | 'label' | 'color' | 'status' | 'created' | 'updated';

/** The wide table's comparisons, ascending; the caller flips them for descending. */
export function compareTags(a: Tag, b: Tag, column: TagColumn): number {
  switch (column) {
    case 'order': {
      const diff = orderOf(a) - orderOf(b);
      return Number.isNaN(diff) ? 0 : diff;
    }
    case 'label':
      return byLabel(a, b);
    case 'color': {
      if (!a.color !== !b.color) return a.color ? -1 : 1;
      return (a.color ?? '').localeCompare(b.color ?? '');
    }
    case 'status':
      return Number(!isActiveTag(a)) - Number(!isActiveTag(b));
    case 'created':
      return a.created_at.localeCompare(b.created_at);
    case 'updated':
      return (a.updated_at ?? '').localeCompare(b.updated_at ?? '');
  }
}

/** Moves the row at `from` to `to`, returning a new list. */
export function moveItem<T>(list: readonly T[], from: number, to: number): T[] {
  const next = [...list];
  if (from < 0 || from >= next.length || to < 0 || to >= next.length) return next;
  const [item] = next.splice(from, 1);
  next.splice(to, 0, item);
  return next;
}

/** Text compared ignoring case, accents and surrounding blanks. */
export function foldText(text: string): string {
  return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').trim().toLowerCase();
}
