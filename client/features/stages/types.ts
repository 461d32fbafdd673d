import type { Academy } from '@/features/academies/types';

export type StageStatus = 'pending' | 'requested' | 'validated';
export type StageType = 'proposed' | 'confirmed';
export type StageAccess = 'public' | 'internal';

export interface StageDate {
  id: number;
  /** ISO instants. */
  startTime: string;
  endTime: string;
}

export interface StageLocation {
  id: number;
  address: string | null;
  city: string | null;
  country: string | null;
}

export interface StageTheme {
  id: number;
  theme: string;
}

export interface StageParticipant {
  id: number;
  userId: number;
  user: { firstName: string | null; name: string | null; beltColor: string | null };
}

/** A workshop, as the server sends it. */
export interface Stage {
  id: number;
  title: string;
  description: string;
  /** Euros; 0 means no price. */
  price: number;
  status: StageStatus;
  type: StageType;
  access: StageAccess;
  contactEmail: string | null;
  contactPhone: string | null;
  instructorLink: string | null;
  academyId: number | null;
  academy: Academy | null;
  dates: StageDate[];
  locations: StageLocation[];
  themes: StageTheme[];
  participants: StageParticipant[];
  createdAt: string;
  updatedAt: string;
}

/** What the workshop form sends: blank contacts left out, only filled dates, places and topics. */
export interface StageInput {
  title: string;
  description: string;
  price: number;
  status: StageStatus;
  type: StageType;
  access: StageAccess;
  contactEmail?: string;
  contactPhone?: string;
  instructorLink?: string;
  academyId: number | null;
  dates: { startTime: string; endTime: string }[];
  locations: { address?: string; city?: string; country?: string }[];
  themes: { theme: string }[];
}

/** An academy's request to host a workshop. */
export interface StageHostRequest {
  academyId: number;
  message: string;
}
