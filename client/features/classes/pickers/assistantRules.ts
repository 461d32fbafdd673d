import type { TFunction } from 'i18next';
import { foldText } from '@/features/members/nameSearch';
import type { Member } from '@/features/members/types';

export interface AssistantChanges {
  added: number[];
  removed: number[];
}

/** What saving would do: who joins the current assistants and who leaves them. */
export function assistantChanges(current: readonly number[], selected: readonly number[]): AssistantChanges {
  const before = new Set(current);
  const after = new Set(selected);
  return {
    added: selected.filter((id) => !before.has(id)),
    removed: current.filter((id) => !after.has(id)),
  };
}

/** "Save (+2, -1)", or "No changes" when the selection is the current one. */
export function saveLabel(t: TFunction, { added, removed }: AssistantChanges): string {
  const parts = [added.length > 0 ? `+${added.length}` : '', removed.length > 0 ? `-${removed.length}` : ''].filter(Boolean);
  if (parts.length === 0) return t('classes:assistantPicker.noChanges');
  return t('classes:assistantPicker.save', { changes: parts.join(', ') });
}

/** "Assistants updated: 2 added, 1 removed." */
export function updatedMessage(t: TFunction, { added, removed }: AssistantChanges): string {
  const parts = [
    added.length > 0 ? t('classes:assistantPicker.added', { count: added.length }) : '',
    removed.length > 0 ? t('classes:assistantPicker.removed', { count: removed.length }) : '',
  ].filter(Boolean);
  return t('classes:assistantPicker.updated', { message: parts.join(', ') });
}

/**
 * The members who may assist: never the class's professor, matching the
 * search on "first last" or the e-mail, the current assistants first.
 */
export function assistantCandidates(
  members: readonly Member[],
  { professorId, search, current }: { professorId: number | null; search: string; current: readonly number[] },
): Member[] {
  const wanted = foldText(search.trim());
  const matches = (m: Member) =>
    !wanted || foldText(`${m.firstName ?? ''} ${m.lastName ?? ''}`).includes(wanted) || foldText(m.email ?? '').includes(wanted);
  const found = members.filter((m) => m.id !== professorId && matches(m));
  const isCurrent = new Set(current);
  return [...found.filter((m) => isCurrent.has(m.id)), ...found.filter((m) => !isCurrent.has(m.id))];
}
