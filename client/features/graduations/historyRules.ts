import type { TFunction } from 'i18next';
import { getBeltColorLabel } from '@/features/belts/labels';
import type { Grade } from '@/features/belts/types';
import type { Graduation } from './types';

/** Newest first; the server's order is not relied on. */
export function timelineOrder(graduations: Graduation[]): Graduation[] {
  return [...graduations].sort((a, b) => Date.parse(b.dateAwarded) - Date.parse(a.dateAwarded));
}

/** "Blue · 2 stripes": the sport's own name for the belt when cached, else the general label. */
export function graduationLabel(
  graduation: Pick<Graduation, 'beltColor' | 'stripes'>,
  sportGrades: Grade[] | undefined,
  t: TFunction,
): string {
  const name =
    sportGrades?.find((grade) => grade.code === graduation.beltColor)?.name ?? getBeltColorLabel(graduation.beltColor);
  const stripes = graduation.stripes ?? 0;
  return stripes > 0 ? `${name} · ${t('graduations:history.stripes', { count: stripes })}` : name;
}
