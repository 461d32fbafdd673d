import type { Stage } from '../types';

/**
 * The workshops a member can still attend: validated, with a date that has not
 * ended, soonest first (the server sorts by first date).
 */
export function upcomingStages(stages: readonly Stage[], now: Date): Stage[] {
  const instant = now.getTime();
  return stages.filter((stage) => stage.status === 'validated' && (stage.dates ?? []).some((date) => Date.parse(date.endTime) > instant));
}

/** The form's address for editing a workshop; the form reads the stored one before saving. */
export function editFormHref(stage: Stage): string {
  const params = new URLSearchParams({
    id: String(stage.id),
    title: stage.title ?? '',
    description: stage.description ?? '',
    price: String(stage.price ?? 0),
    status: stage.status,
    type: stage.type,
    access: stage.access,
  });
  if (stage.academyId !== null) params.set('academyId', String(stage.academyId));
  return `/stage-form?${params}`;
}
