import type { TFunction } from 'i18next';
import { isClass, isCompetition, isOccurrence, isStage, type AgendaEvent } from '../types';

/** The name an event is drawn with; blank titles fall back to the kind's name. */
export function eventTitle(event: AgendaEvent, t: TFunction): string {
  if (isCompetition(event)) return event.name || t('agenda:events.competition');
  if (isStage(event)) return event.title?.trim() || t('agenda:events.workshop');
  if (isClass(event)) return event.title?.trim() || t('agenda:events.untitledClass', { id: event.id });
  if (isOccurrence(event)) return event.title?.trim() || t('agenda:events.untitledClass', { id: t('agenda:events.newClass') });
  return '';
}
