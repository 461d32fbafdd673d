// Which place search the screens use. Tests put a local stand-in in place.
import { Config } from '@/constants/Config';
import { googlePlaces } from './googlePlaces';
import type { PlacesService } from './places';

let override: PlacesService | null | undefined;

/** The configured service, or null when no key is set: addresses are then typed by hand. */
export function placesService(): PlacesService | null {
  if (override !== undefined) return override;
  return Config.googlePlacesApiKey ? googlePlaces(Config.googlePlacesApiKey) : null;
}

/** For tests: a stand-in service, null for "no key", undefined to go back to the configured one. */
export function setPlacesService(service: PlacesService | null | undefined): void {
  override = service;
}
