// The Places web service (the version that answers browsers directly, with
// the key in a header). Only used when the key setting is given.
import type { PlaceDetails } from '@/features/academies/addressTypes';
import { newSessionId, PlacesApiError, type PlaceSession, type PlacesService, type PlaceSuggestion } from './places';

const BASE = 'https://places.googleapis.com/v1';
const LANGUAGE = 'fr';

interface Component {
  longText?: string;
  shortText?: string;
  types?: string[];
}

function component(components: Component[], ...types: string[]): Component | undefined {
  for (const type of types) {
    const found = components.find((candidate) => candidate.types?.includes(type));
    if (found) return found;
  }
  return undefined;
}

const longOf = (found?: Component) => found?.longText || found?.shortText || '';
const shortOf = (found?: Component) => found?.shortText || found?.longText || '';

/** The service's place record as the details the client keeps. */
export function detailsOfPlace(placeId: string, place: Record<string, unknown>): PlaceDetails & { name?: string } {
  const components = Array.isArray(place.addressComponents) ? (place.addressComponents as Component[]) : [];
  const location = (place.location ?? {}) as { latitude?: number; longitude?: number };
  const country = component(components, 'country');
  return {
    place_id: placeId,
    formatted_address: typeof place.formattedAddress === 'string' ? place.formattedAddress : '',
    latitude: typeof location.latitude === 'number' ? location.latitude : 0,
    longitude: typeof location.longitude === 'number' ? location.longitude : 0,
    street_number: longOf(component(components, 'street_number')),
    street_name: longOf(component(components, 'route')),
    city: longOf(component(components, 'locality', 'postal_town')),
    postal_code: longOf(component(components, 'postal_code')),
    country: longOf(country),
    country_code: shortOf(country),
    name: (place.displayName as { text?: string } | undefined)?.text,
  };
}

export function googlePlaces(apiKey: string, fetcher: typeof fetch = (...args) => fetch(...args)): PlacesService {
  const headers = (fieldMask?: string): Record<string, string> => ({
    'Content-Type': 'application/json',
    'X-Goog-Api-Key': apiKey,
    ...(fieldMask ? { 'X-Goog-FieldMask': fieldMask } : {}),
  });
  return {
    newSession: (): PlaceSession => ({ id: newSessionId() }),
    async autocomplete(input, session) {
      const response = await fetcher(`${BASE}/places:autocomplete`, {
        method: 'POST',
        headers: headers(),
        body: JSON.stringify({ input, sessionToken: session.id, languageCode: LANGUAGE }),
      });
      if (!response.ok) throw new PlacesApiError(String(response.status));
      const body = (await response.json()) as { suggestions?: { placePrediction?: Record<string, unknown> }[] };
      const suggestions: PlaceSuggestion[] = [];
      for (const { placePrediction: prediction } of body.suggestions ?? []) {
        if (!prediction || typeof prediction.placeId !== 'string') continue;
        const format = (prediction.structuredFormat ?? {}) as { mainText?: { text?: string }; secondaryText?: { text?: string } };
        suggestions.push({
          place_id: prediction.placeId,
          description: (prediction.text as { text?: string } | undefined)?.text ?? '',
          main_text: format.mainText?.text ?? '',
          secondary_text: format.secondaryText?.text ?? '',
        });
      }
      return suggestions;
    },
    async details(placeId, session) {
      try {
        const query = new URLSearchParams({ languageCode: LANGUAGE, ...(session ? { sessionToken: session.id } : {}) });
        const response = await fetcher(`${BASE}/places/${encodeURIComponent(placeId)}?${query}`, {
          headers: headers('formattedAddress,addressComponents,location,displayName'),
        });
        if (!response.ok) return null;
        return detailsOfPlace(placeId, (await response.json()) as Record<string, unknown>);
      } catch {
        return null;
      }
    },
  };
}
