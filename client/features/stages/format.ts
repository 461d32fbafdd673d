import type { Stage, StageAccess, StageDate, StageStatus, StageType } from './types';

export type Translate = (key: string, options?: Record<string, unknown>) => string;

export interface StageOption<V extends string> {
  value: V;
  label: string;
}

// The review vocabulary is French in every language: the people who review
// workshops use these words as they are.
export const STAGE_STATUS_OPTIONS: readonly StageOption<StageStatus>[] = [
  { value: 'pending', label: 'En attente' },
  { value: 'requested', label: 'Demandé' },
  { value: 'validated', label: 'Validé' },
];

export const STAGE_TYPE_OPTIONS: readonly StageOption<StageType>[] = [
  { value: 'proposed', label: 'Proposé' },
  { value: 'confirmed', label: 'Confirmé' },
];

export const STAGE_ACCESS_OPTIONS: readonly StageOption<StageAccess>[] = [
  { value: 'internal', label: 'Interne' },
  { value: 'public', label: 'Public' },
];

const STATUS_COLORS: Record<StageStatus, string> = {
  pending: '#F59E0B',
  requested: '#3B82F6',
  validated: '#10B981',
};
const OTHER_STATUS_COLOR = '#6B7280';

const isStatus = (status: string): status is StageStatus => Object.hasOwn(STATUS_COLORS, status);

/** "150 €", or the "no price" text for 0 and an absent price. */
export function formatStagePrice(price: number | null | undefined, t: Translate): string {
  if (typeof price !== 'number' || !Number.isFinite(price) || price === 0) return t('stages:price.notSet');
  return `${price} €`;
}

/** "city, country" per place, joined by " • "; places with neither are left out. */
export function getStageLocations(stage: Pick<Stage, 'locations'>, t: Translate): string {
  const places = (stage.locations ?? [])
    .map((place) => [place.city, place.country].map((part) => part?.trim()).filter(Boolean).join(', '))
    .filter((text) => text.length > 0);
  return places.length > 0 ? places.join(' • ') : t('stages:location.notSet');
}

export function getStageThemes(stage: Pick<Stage, 'themes'>): string {
  return (stage.themes ?? [])
    .map((item) => item.theme?.trim())
    .filter(Boolean)
    .join(', ');
}

const TIME = new Intl.DateTimeFormat('fr-FR', { hour: '2-digit', minute: '2-digit' });

/** Hours and minutes, two digits each ("09:05"); empty for an unreadable instant. */
export function formatTime(iso: string): string {
  const date = new Date(iso);
  return Number.isNaN(date.getTime()) ? '' : TIME.format(date);
}

export function formatStageDateDuration(date: Pick<StageDate, 'startTime' | 'endTime'>): string {
  return `${formatTime(date.startTime)} - ${formatTime(date.endTime)}`;
}

/** The translated status; a value the client does not know is shown as it came. */
export function formatStageStatus(status: string, t: Translate): string {
  return isStatus(status) ? t(`stages:status.${status}`) : status;
}

export function getStageStatusColor(status: string): string {
  return isStatus(status) ? STATUS_COLORS[status] : OTHER_STATUS_COLOR;
}
