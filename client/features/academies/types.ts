// The academy record as the client holds it, and the one mapping every academy
// payload goes through. The server spells several fields in more than one way
// (camelCase and snake_case, older and newer names); the first name present wins.
import type { Sport } from '@/features/belts/types';
import { mapAddress, type Address, type AddressInput } from './addressTypes';

export const AcademySize = {
  Small: '0-10',
  Medium: '10-50',
  Large: '50-100',
  ExtraLarge: '100+',
} as const;
export type AcademySize = (typeof AcademySize)[keyof typeof AcademySize];

export const Role = {
  Owner: 'Owner',
  Professor: 'Professor',
  Student: 'Student',
  Admin: 'Admin',
} as const;
export type Role = (typeof Role)[keyof typeof Role];

export const UserRoleStatus = {
  Validated: 'validated',
  Blocked: 'blocked',
  PendingForApproval: 'pending_for_approval',
  OwnerManaged: 'owner_managed',
} as const;
export type UserRoleStatus = (typeof UserRoleStatus)[keyof typeof UserRoleStatus];

/** The server sends role texts in any case ("owner"); compare through this. */
export function sameRole(text: string | null | undefined, role: Role): boolean {
  return typeof text === 'string' && text.toLowerCase() === role.toLowerCase();
}

export interface Academy {
  id: number;
  name: string;
  description: string;
  address: string;
  phone: string;
  email: string;
  website: string;
  instagram_url: string;
  facebook_url: string;
  size?: AcademySize;
  profile_picture_id?: number;
  profilePictureUrl: string;
  profile_picture_url: string;
  join_code: string;
  draft: boolean;
  owner_id?: number;
  addresses: Address[];
  enableCompetitionFiltering: boolean;
  slug: string;
  has_landing_page: boolean;
  show_description: boolean;
  show_info: boolean;
  show_schedule: boolean;
  show_team: boolean;
  show_pricing: boolean;
  coverPictureId?: number;
  coverPictureUrl: string;
  /** The sports taught, names in the interface language, in the sports' own order. */
  sports: Sport[];
  sportIds: number[];
  /** IANA zone of the academy's own calendar (its class times and days). */
  time_zone?: string;
  platform_fee_percent?: number;
  stripe_fee_percent?: number;
  onboarding_completed: boolean;
  createdAt: string;
  updatedAt: string;
}

type Wire = Record<string, unknown>;

function first(raw: Wire, names: readonly string[]): unknown {
  for (const name of names) {
    const value = raw[name];
    if (value !== undefined && value !== null) return value;
  }
  return undefined;
}

const SIZES = new Set<string>(Object.values(AcademySize));

const asText = (value: unknown) => (typeof value === 'string' ? value : undefined);
const asInteger = (value: unknown) => (typeof value === 'number' && Number.isInteger(value) ? value : undefined);
const asNumber = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : undefined);
const asFlag = (value: unknown) => (typeof value === 'boolean' ? value : undefined);

function asSport(value: unknown): Sport | undefined {
  if (!value || typeof value !== 'object') return undefined;
  const raw = value as Wire;
  const id = asInteger(raw.id);
  if (id === undefined) return undefined;
  return {
    id,
    name: asText(raw.name) ?? '',
    slug: asText(raw.slug) ?? '',
    kind: asText(raw.kind),
    canGraduate: asFlag(raw.canGraduate) ?? false,
  };
}

function pictureUrl(raw: Wire): unknown {
  const direct = first(raw, ['profilePictureUrl', 'profile_picture_url']);
  if (direct !== undefined) return direct;
  const picture = raw.profile_picture;
  return picture && typeof picture === 'object' ? (picture as Wire).url : undefined;
}

type Reader = (raw: Wire) => unknown;
const read = (names: string[], as: (value: unknown) => unknown): Reader => (raw) => as(first(raw, names));
const same = (name: string, as: (value: unknown) => unknown): Reader => read([name], as);

// Field → how it is read from the wire; the first accepted name that is present wins.
const READERS: { [K in keyof Academy]: Reader } = {
  id: read(['ID', 'id'], asInteger),
  name: same('name', asText),
  description: same('description', asText),
  address: same('address', asText),
  phone: same('phone', asText),
  email: same('email', asText),
  website: same('website', asText),
  instagram_url: same('instagram_url', asText),
  facebook_url: same('facebook_url', asText),
  size: (raw) => (typeof raw.size === 'string' && SIZES.has(raw.size) ? raw.size : undefined),
  profile_picture_id: same('profile_picture_id', asInteger),
  profilePictureUrl: (raw) => asText(pictureUrl(raw)),
  profile_picture_url: (raw) => asText(pictureUrl(raw)),
  join_code: same('join_code', asText),
  draft: read(['is_draft', 'draft'], asFlag),
  owner_id: same('owner_id', asInteger),
  addresses: (raw) => (Array.isArray(raw.addresses) ? raw.addresses.map(mapAddress) : undefined),
  enableCompetitionFiltering: read(['enable_competition_filtering', 'enableCompetitionFiltering'], asFlag),
  slug: same('slug', asText),
  has_landing_page: same('has_landing_page', asFlag),
  show_description: same('show_description', asFlag),
  show_info: same('show_info', asFlag),
  show_schedule: same('show_schedule', asFlag),
  show_team: same('show_team', asFlag),
  show_pricing: same('show_pricing', asFlag),
  coverPictureId: read(['coverPictureId', 'cover_picture_id'], asInteger),
  coverPictureUrl: read(['coverPictureUrl', 'cover_picture_url'], asText),
  sports: (raw) => (Array.isArray(raw.sports) ? raw.sports.map(asSport).filter((sport) => sport !== undefined) : undefined),
  sportIds: (raw) => {
    if (Array.isArray(raw.sportIds)) return raw.sportIds.filter((id) => asInteger(id) !== undefined);
    // Older payloads carry the sports only.
    if (Array.isArray(raw.sports)) return raw.sports.map(asSport).flatMap((sport) => (sport ? [sport.id] : []));
    return undefined;
  },
  time_zone: same('time_zone', asText),
  platform_fee_percent: same('platform_fee_percent', asNumber),
  stripe_fee_percent: same('stripe_fee_percent', asNumber),
  onboarding_completed: same('onboarding_completed', asFlag),
  createdAt: read(['CreatedAt', 'createdAt', 'created_at'], asText),
  updatedAt: read(['UpdatedAt', 'updatedAt', 'updated_at'], asText),
};

/** What an absent wire field reads as. */
const EMPTY_ACADEMY: Academy = {
  id: 0,
  name: '',
  description: '',
  address: '',
  phone: '',
  email: '',
  website: '',
  instagram_url: '',
  facebook_url: '',
  profilePictureUrl: '',
  profile_picture_url: '',
  join_code: '',
  draft: false,
  addresses: [],
  enableCompetitionFiltering: false,
  slug: '',
  has_landing_page: false,
  show_description: true,
  show_info: true,
  show_schedule: true,
  show_team: true,
  show_pricing: true,
  coverPictureUrl: '',
  sports: [],
  sportIds: [],
  onboarding_completed: false,
  createdAt: '',
  updatedAt: '',
};

/**
 * Only the fields the payload carries. The academies cache merges these, so a
 * short payload (a name-only list entry) never blanks what a full one taught.
 */
export function mapAcademyFields(payload: unknown): Partial<Academy> {
  const raw = (payload && typeof payload === 'object' ? payload : {}) as Wire;
  const fields: Record<string, unknown> = {};
  for (const [field, reader] of Object.entries(READERS)) {
    const value = reader(raw);
    if (value !== undefined) fields[field] = value;
  }
  return fields as Partial<Academy>;
}

/** Any academy payload (full, name-only or nested in a user record) as an Academy. */
export function mapAcademy(payload: unknown): Academy {
  return { ...EMPTY_ACADEMY, ...mapAcademyFields(payload) };
}

/** `base` with every field `changes` carries; a record not cached yet starts empty. */
export function mergeAcademy(base: Academy | undefined, changes: Partial<Academy>): Academy {
  return { ...EMPTY_ACADEMY, ...base, ...changes };
}

/** The fields whose change is worth a redraw; equal on these means "the same academy" to the profile store. */
const COMPARED: readonly (keyof Academy)[] = [
  'id',
  'name',
  'description',
  'address',
  'phone',
  'email',
  'website',
  'size',
  'profile_picture_id',
  'profilePictureUrl',
  'profile_picture_url',
  'join_code',
  'draft',
  'owner_id',
  'onboarding_completed',
];

export function sameAcademy(a: Partial<Academy> | null | undefined, b: Partial<Academy> | null | undefined): boolean {
  if (!a || !b) return a === b;
  return COMPARED.every((field) => a[field] === b[field]);
}

/** The fields an academy form submits (create, draft creation and update). */
export interface AcademyFormData {
  name?: string;
  description?: string;
  phone?: string;
  email?: string;
  website?: string;
  instagram_url?: string;
  facebook_url?: string;
  sportIds?: number[];
}

export interface DraftAcademyData extends AcademyFormData {
  name: string;
  size: AcademySize;
  addresses: AddressInput[];
}

/** A partial update: form fields, the public page switches or a single flag. */
export type AcademyChanges = AcademyFormData &
  Partial<
    Pick<
      Academy,
      'has_landing_page' | 'show_description' | 'show_info' | 'show_schedule' | 'show_team' | 'show_pricing' | 'onboarding_completed'
    >
  > & { enableCompetitionFiltering?: boolean };
