import { useState } from 'react';
import { useQueryClient } from '@tanstack/react-query';
import { materialsApi } from '../api';
import { materialKeys } from '../keys';
import type { Tag } from '../types';

/**
 * Sends every tag its new position at once. The cached list shows the new
 * order straight away, gets its old order back if any call fails, and is
 * read again once all have settled. Resolves to whether all succeeded.
 */
export function useSaveTagOrder(academyId: number) {
  const qc = useQueryClient();
  const [saving, setSaving] = useState(false);
  const save = async (ordered: readonly Tag[]): Promise<boolean> => {
    const key = materialKeys.tags(academyId, true);
    setSaving(true);
    await qc.cancelQueries({ queryKey: key });
    const before = qc.getQueryData<Tag[]>(key);
    const positions = new Map(ordered.map((tag, index) => [tag.id, index]));
    qc.setQueryData<Tag[]>(key, (list) =>
      list?.map((tag) => (positions.has(tag.id) ? { ...tag, display_order: positions.get(tag.id) } : tag)),
    );
    const results = await Promise.allSettled(
      ordered.map((tag, index) => materialsApi.updateAcademyTag(academyId, tag.id, { display_order: index })),
    );
    const ok = results.every((result) => result.status === 'fulfilled');
    if (!ok && before) qc.setQueryData(key, before);
    void qc.invalidateQueries({ queryKey: materialKeys.tagsOf(academyId) });
    setSaving(false);
    return ok;
  };
  return { save, saving };
}
