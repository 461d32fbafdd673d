import { useEffect, useRef } from 'react';
import { useQueryClient } from '@tanstack/react-query';
import { classesApi } from '../api';
import { classKeys } from '../keys';

export interface Occurrence {
  academyId: number;
  ruleId: number;
  date: string;
}

/**
 * Stores a rule's occurrence as a class, once per occurrence even when the
 * screen draws again, and hands back the stored class's id (or the failure).
 */
export function useOccurrenceClass(
  occurrence: Occurrence | null,
  { onStored, onFailed }: { onStored: (classId: number) => void; onFailed: (error: unknown) => void },
) {
  const qc = useQueryClient();
  const asked = useRef<string | null>(null);
  const handlers = useRef({ onStored, onFailed });
  handlers.current = { onStored, onFailed };
  const key = occurrence ? `${occurrence.academyId}/${occurrence.ruleId}/${occurrence.date}` : null;

  useEffect(() => {
    if (!occurrence || key === null || asked.current === key) return;
    asked.current = key;
    const { academyId, ruleId, date } = occurrence;
    classesApi.createClassFromRecurrence(academyId, ruleId, date).then(
      (stored) => {
        qc.setQueryData(classKeys.one(academyId, stored.id), stored);
        void Promise.all(
          [classKeys.all(), classKeys.recurrenceRules(academyId), classKeys.owner(academyId), classKeys.ownerRecurrenceRules(academyId)].map(
            (queryKey) => qc.invalidateQueries({ queryKey }),
          ),
        );
        handlers.current.onStored(stored.id);
      },
      (error: unknown) => handlers.current.onFailed(error),
    );
    // The occurrence is named by its key; the object itself is rebuilt on every draw.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key, qc]);
}
