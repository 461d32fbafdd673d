// Checks and clean-ups of what people type into the academy forms.
import { Config } from '@/constants/Config';

const SCHEME = /^https?:\/\//i;

/** Trimmed; an address without http(s):// gets https:// in front. */
export function normalizeUrl(text: string): string {
  const trimmed = text.trim();
  if (!trimmed || SCHEME.test(trimmed)) return trimmed;
  return `https://${trimmed}`;
}

function normalizeProfileUrl(text: string, base: string): string {
  const trimmed = text.trim();
  if (!trimmed || SCHEME.test(trimmed)) return trimmed;
  const handle = trimmed.startsWith('@') ? trimmed.slice(1) : trimmed;
  // A bare handle names a profile; anything with a dot or slash is an address typed by hand.
  if (!/[./]/.test(handle)) return `${base}/${handle}`;
  return `https://${trimmed}`;
}

export const normalizeInstagramUrl = (text: string) => normalizeProfileUrl(text, Config.instagramBaseUrl);
export const normalizeFacebookUrl = (text: string) => normalizeProfileUrl(text, Config.facebookBaseUrl);

export function isValidUrl(text: string): boolean {
  try {
    const url = new URL(text);
    return (url.protocol === 'http:' || url.protocol === 'https:') && url.hostname !== '';
  } catch {
    return false;
  }
}

/** Something, "@", something, ".", something, with no blanks anywhere. */
export function isValidAcademyEmail(text: string): boolean {
  return /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(text.trim());
}

export const JOIN_CODE_MIN_LENGTH = 4;

export type JoinCodeProblem = 'required' | 'tooShort' | null;

export function joinCodeProblem(code: string): JoinCodeProblem {
  const trimmed = code.trim();
  if (!trimmed) return 'required';
  if (trimmed.length < JOIN_CODE_MIN_LENGTH) return 'tooShort';
  return null;
}

export interface Links {
  website: string;
  instagram_url: string;
  facebook_url: string;
}

export type LinkField = keyof Links;

const NORMALIZERS: Record<LinkField, (text: string) => string> = {
  website: normalizeUrl,
  instagram_url: normalizeInstagramUrl,
  facebook_url: normalizeFacebookUrl,
};

/** The normalised links, blank ones left out, and the fields whose text is no address. */
export function normalizeLinks(links: Links): { links: Partial<Links>; invalid: LinkField[] } {
  const out: Partial<Links> = {};
  const invalid: LinkField[] = [];
  for (const field of Object.keys(NORMALIZERS) as LinkField[]) {
    const value = NORMALIZERS[field](links[field]);
    if (!value) continue;
    if (isValidUrl(value)) out[field] = value;
    else invalid.push(field);
  }
  return { links: out, invalid };
}

/** The join-code deep link that share sheets and QR codes carry. */
export function joinAcademyLink(code: string): string {
  return `${Config.webAppUrl}/join-academy?code=${encodeURIComponent(code)}`;
}

/** The academy's public page, or the placeholder address shown before it has a slug. */
export function publicPageUrl(slug: string): string {
  return slug ? `${Config.publicSiteUrl}/academies/${slug}` : `${Config.publicSiteUrl}/votre-academie`;
}
