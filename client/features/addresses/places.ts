// Place search behind one small interface: the Places web service when its
// key is set, a local stand-in in tests, and nothing (addresses typed by
// hand) without a key.
import type { PlaceDetails } from '@/features/academies/addressTypes';

export interface PlaceSuggestion {
  place_id: string;
  description: string;
  main_text: string;
  secondary_text: string;
  details?: PlaceDetails & { name?: string };
}

/** One search session: its suggestions and the details lookup that ends it share a token. */
export interface PlaceSession {
  id: string;
}

export interface PlacesService {
  newSession(): PlaceSession;
  autocomplete(input: string, session: PlaceSession): Promise<PlaceSuggestion[]>;
  /** The details of a place, or null when they cannot be had. */
  details(placeId: string, session?: PlaceSession): Promise<(PlaceDetails & { name?: string }) | null>;
}

export class PlacesApiError extends Error {
  constructor(status: string) {
    super(`Google Places API error: ${status}`);
    this.name = 'PlacesApiError';
  }
}

/** Suggestions are asked for from this many typed characters on. */
export const MIN_SEARCH_LENGTH = 8;

export function newSessionId(now = Date.now()): string {
  return `session_${now}_${Math.random().toString(36).slice(2, 11).padEnd(9, '0')}`;
}

const joined = (parts: (string | undefined)[], separator: string) =>
  parts.map((part) => (part ?? '').trim()).filter(Boolean).join(separator);

export interface ManualAddress {
  street: string;
  city: string;
  postalCode: string;
  country: string;
}

export function canConfirmManual({ street, city }: ManualAddress): boolean {
  return street.trim() !== '' || city.trim() !== '';
}

/** A place typed by hand, shaped as a chosen suggestion with its details. */
export function manualSuggestion(address: ManualAddress, now = Date.now()): PlaceSuggestion {
  const street = address.street.trim();
  const city = address.city.trim();
  const postalCode = address.postalCode.trim();
  const country = address.country.trim();
  const secondary = joined([joined([postalCode, city], ' '), country], ', ');
  const description = joined([street, joined([postalCode, city], ' '), country], ', ');
  const place_id = `MANUAL_${now}`;
  return {
    place_id,
    description,
    main_text: street,
    secondary_text: secondary,
    details: {
      place_id,
      formatted_address: description,
      latitude: 0,
      longitude: 0,
      street_number: '',
      street_name: street,
      city,
      postal_code: postalCode,
      country,
      country_code: '',
    },
  };
}

/** The place of a stored address, shown as the current choice when it is edited. */
export function suggestionOfAddress(address: {
  place_id: string;
  name: string;
  formatted_address: string;
  city: string;
} & Partial<PlaceDetails>): PlaceSuggestion {
  return {
    place_id: address.place_id,
    description: address.formatted_address,
    main_text: address.name,
    secondary_text: address.city,
    details: {
      place_id: address.place_id,
      formatted_address: address.formatted_address,
      latitude: address.latitude ?? 0,
      longitude: address.longitude ?? 0,
      street_number: address.street_number ?? '',
      street_name: address.street_name ?? '',
      city: address.city,
      postal_code: address.postal_code ?? '',
      country: address.country ?? '',
      country_code: address.country_code ?? '',
    },
  };
}

/** The place fields an address body carries, from a chosen suggestion. */
export function placeFieldsOf(suggestion: PlaceSuggestion): PlaceDetails {
  const details = suggestion.details;
  return {
    place_id: suggestion.place_id,
    formatted_address: details?.formatted_address || suggestion.description,
    latitude: details?.latitude ?? 0,
    longitude: details?.longitude ?? 0,
    street_number: details?.street_number ?? '',
    street_name: details?.street_name ?? '',
    city: details?.city ?? '',
    postal_code: details?.postal_code ?? '',
    country: details?.country ?? '',
    country_code: details?.country_code ?? '',
  };
}
