export const SPORT_COLORS: Readonly<Record<string, string>> = {
  mma: '#E53935',
  judo: '#1E88E5',
  jjb: '#8E24AA',
  grappling: '#00897B',
};

export const DEFAULT_SPORT_COLOR = '#64748B';

/** The colour that marks a sport (class borders, rule tints); slugs compare without regard to case. */
export function getSportColor(slug: string | null | undefined): string {
  const key = slug?.toLowerCase() ?? '';
  return Object.prototype.hasOwnProperty.call(SPORT_COLORS, key) ? SPORT_COLORS[key] : DEFAULT_SPORT_COLOR;
}
