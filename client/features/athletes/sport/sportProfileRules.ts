// The sports the profile screen offers and the form's address.
import type { SportProfile } from '../types';

export interface AcademySport {
  id: number;
  slug: string;
  name: string;
}

/** The sports of the academy carried in a user record, in their order; malformed entries are left out. */
export function academySports(academy: { [field: string]: unknown } | null | undefined): AcademySport[] {
  const raw = academy?.sports;
  if (!Array.isArray(raw)) return [];
  return raw.flatMap((entry): AcademySport[] => {
    const sport = entry as Partial<AcademySport> | null;
    return sport && typeof sport.slug === 'string' && sport.slug
      ? [{ id: Number(sport.id), slug: sport.slug, name: typeof sport.name === 'string' && sport.name ? sport.name : sport.slug }]
      : [];
  });
}

export function profileForSport(profiles: SportProfile[], slug: string): SportProfile | undefined {
  return profiles.find((profile) => profile.sport_slug === slug);
}

export function sportProfileFormHref(userId: number, sport: Pick<AcademySport, 'slug' | 'name'>, profile?: SportProfile): string {
  const values = new URLSearchParams({ userId: String(userId), sportSlug: sport.slug, sportName: sport.name });
  for (const field of ['description', 'gameplan', 'gameStyle'] as const) {
    const value = profile?.[field];
    if (value) values.set(field, value);
  }
  return `/sport-profile-form?${values}`;
}

export interface SportProfileFormParams {
  userId: number | null;
  sportSlug: string;
  sportName: string;
  description: string;
  gameplan: string;
  gameStyle: string;
}

export function readSportProfileFormParams(params: URLSearchParams): SportProfileFormParams {
  const userId = Number.parseInt(params.get('userId') ?? '', 10);
  const sportSlug = params.get('sportSlug') ?? '';
  return {
    userId: Number.isInteger(userId) && userId > 0 ? userId : null,
    sportSlug,
    sportName: params.get('sportName') || sportSlug,
    description: params.get('description') ?? '',
    gameplan: params.get('gameplan') ?? '',
    gameStyle: params.get('gameStyle') ?? '',
  };
}
