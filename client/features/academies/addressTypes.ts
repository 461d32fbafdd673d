// The address record of an academy (its training places) and its wire form.

export interface Address {
  id: number;
  academy_id?: number;
  name: string;
  place_id: string;
  description: string;
  is_primary: boolean;
  formatted_address: string;
  latitude?: number;
  longitude?: number;
  street_number: string;
  street_name: string;
  city: string;
  postal_code: string;
  country: string;
  country_code: string;
}

/** The details a place search answers for one place. */
export interface PlaceDetails {
  place_id: string;
  formatted_address: string;
  latitude?: number;
  longitude?: number;
  street_number: string;
  street_name: string;
  city: string;
  postal_code: string;
  country: string;
  country_code: string;
}

/** What the client sends to create or replace an address (description omitted when empty). */
export interface AddressInput extends PlaceDetails {
  name: string;
  description?: string;
  is_primary: boolean;
}

type Wire = Record<string, unknown>;

const str = (value: unknown): string => (typeof value === 'string' ? value : '');
const num = (value: unknown): number | undefined =>
  typeof value === 'number' && Number.isFinite(value) ? value : undefined;

export function mapAddress(payload: unknown): Address {
  const raw = (payload && typeof payload === 'object' ? payload : {}) as Wire;
  return {
    id: num(raw.id) ?? 0,
    academy_id: num(raw.academy_id),
    name: str(raw.name),
    place_id: str(raw.place_id),
    description: str(raw.description),
    is_primary: raw.is_primary === true,
    formatted_address: str(raw.formatted_address),
    latitude: num(raw.latitude),
    longitude: num(raw.longitude),
    street_number: str(raw.street_number),
    street_name: str(raw.street_name),
    city: str(raw.city),
    postal_code: str(raw.postal_code),
    country: str(raw.country),
    country_code: str(raw.country_code),
  };
}

/** The body of a create or full update: every place field, the description only when given. */
export function addressBody(input: AddressInput): AddressInput {
  const body: AddressInput = {
    name: input.name.trim(),
    place_id: input.place_id,
    is_primary: input.is_primary,
    formatted_address: input.formatted_address,
    latitude: input.latitude,
    longitude: input.longitude,
    street_number: input.street_number,
    street_name: input.street_name,
    city: input.city,
    postal_code: input.postal_code,
    country: input.country,
    country_code: input.country_code,
  };
  const description = input.description?.trim();
  if (description) body.description = description;
  return body;
}
