import type { Stage, StageDate, StageLocation, StageParticipant } from '../types';

/** The id in the address, when it names a workshop at all. */
export function stageIdOf(text: string | null): number | null {
  if (text === null || text.trim() === '') return null;
  const id = Number(text);
  return Number.isInteger(id) && id > 0 ? id : null;
}

const dayKey = (date: Date) => `${date.getFullYear()}-${date.getMonth()}-${date.getDate()}`;

/** The end when it falls on another calendar day than the start; null otherwise. */
export function endsAnotherDay(date: Pick<StageDate, 'startTime' | 'endTime'>): Date | null {
  const start = new Date(date.startTime);
  const end = new Date(date.endTime);
  if (Number.isNaN(start.getTime()) || Number.isNaN(end.getTime())) return null;
  return dayKey(start) === dayKey(end) ? null : end;
}

const FRENCH_DAY = new Intl.DateTimeFormat('fr-FR', { weekday: 'long', day: 'numeric', month: 'long' });
const FRENCH_DAY_MONTH = new Intl.DateTimeFormat('fr-FR', { day: 'numeric', month: 'long' });

export const longFrenchDay = (iso: string) => FRENCH_DAY.format(new Date(iso));
export const frenchDayMonth = (date: Date) => FRENCH_DAY_MONTH.format(date);

/** The letter in a participant's circle. */
export function initialOf(user: StageParticipant['user'] | null | undefined): string {
  const name = user?.firstName?.trim() || user?.name?.trim();
  return name ? name.charAt(0).toLocaleUpperCase() : '?';
}

export function participantName(user: StageParticipant['user'] | null | undefined): string {
  return [user?.firstName, user?.name].map((part) => part?.trim()).filter(Boolean).join(' ');
}

/** A place's second line: its address and country, from the parts present. */
export function placeLine(place: StageLocation): string {
  return [place.address, place.country].map((part) => part?.trim()).filter(Boolean).join(', ');
}

export interface ContactLinks {
  email: string | null;
  phone: string | null;
  website: string | null;
}

export function contactLinks(stage: Pick<Stage, 'contactEmail' | 'contactPhone' | 'instructorLink'>): ContactLinks {
  const email = stage.contactEmail?.trim();
  const phone = stage.contactPhone?.trim();
  const website = stage.instructorLink?.trim();
  return {
    email: email ? `mailto:${email}` : null,
    phone: phone ? `tel:${phone.replace(/\s+/g, '')}` : null,
    website: website && /^https?:\/\//i.test(website) ? website : null,
  };
}

/** What the footer's "Contact" opens: the e-mail, else the phone, else the website. */
export const firstContact = (links: ContactLinks) => links.email ?? links.phone ?? links.website;
