import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { useRateMaterial } from '../queries';
import type { RatingEntry } from '../types';

/** Rates and reports: `onDone` after success, `onFail` with the message to show. */
export function useSubmitRating(classId: number, materialId: number, fallback: string) {
  const rate = useRateMaterial(classId, materialId);
  const submit = (entries: RatingEntry[], onDone: () => void, onFail: (message: string) => void) =>
    rate.mutate(entries, { onSuccess: onDone, onError: (error) => onFail(errorMessageOr(error, fallback)) });
  return { submit, saving: rate.isPending };
}
