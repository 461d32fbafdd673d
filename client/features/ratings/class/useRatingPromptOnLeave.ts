import { useCallback, useEffect, useRef } from 'react';
import { useNavigate } from 'react-router';
import { AnalyticsEvents, track } from '@/services/analytics';
import type { ClassMaterialContext } from '../embeds';
import { hasRating } from '../logic/myRating';
import { ENGAGED_AFTER_MS, shouldPrompt } from '../logic/promptRules';
import { useRatingPromptStore } from '../promptStore';
import { useMyRating } from '../queries';

export const promptHref = (materialId: number, classId: number, title: string | null) =>
  `/rating-prompt-modal?materialId=${materialId}&classId=${classId}&title=${encodeURIComponent(title ?? '')}`;

/**
 * Offers the rating prompt when a student leaves a class material he engaged
 * with (ten seconds on it, or its video played) and has not rated.
 */
export function useRatingPromptOnLeave(
  ctx: ClassMaterialContext & { title: string | null; known: boolean },
): { videoPlayed: () => void; leave: (goBack: () => void) => void } {
  const navigate = useNavigate();
  const inClass = Number.isInteger(ctx.classId) && ctx.classId > 0;
  const mine = useMyRating(ctx.classId, ctx.materialId, inClass && !ctx.isManager);
  const engaged = useRef(false);

  useEffect(() => {
    const timer = setTimeout(() => {
      engaged.current = true;
    }, ENGAGED_AFTER_MS);
    return () => clearTimeout(timer);
  }, []);

  const { materialId } = ctx;
  const videoPlayed = useCallback(() => {
    engaged.current = true;
    void track(AnalyticsEvents.MATERIAL_VIDEO_PLAYED, { material_id: materialId });
  }, [materialId]);

  const latest = useRef({ ctx, mine, inClass });
  useEffect(() => {
    latest.current = { ctx, mine, inClass };
  });

  const leave = useCallback(
    (goBack: () => void) => {
      const { ctx: c, mine: m, inClass: here } = latest.current;
      const prompt = shouldPrompt({
        inClass: here,
        engaged: engaged.current,
        myRatingLoaded: m.isSuccess,
        hasRating: hasRating(m.data),
        isManager: c.isManager,
        dismissed: useRatingPromptStore.getState().hasBeenDismissed(c.materialId, c.classId),
        known: c.known,
        enrolled: c.enrolled,
        attended: c.attended,
      });
      // The prompt takes the material's place, so closing it lands where the student was heading.
      if (prompt) void navigate(promptHref(c.materialId, c.classId, c.title), { replace: true });
      else goBack();
    },
    [navigate],
  );

  return { videoPlayed, leave };
}
