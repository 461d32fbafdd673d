// Weight categories as users and participations store them. The names are the
// federation's own and read the same in every language.

export const WEIGHT_CATEGORIES_SIMPLIFIED = [
  { id: 'galo', label: 'Galo' },
  { id: 'pluma', label: 'Pluma' },
  { id: 'pena', label: 'Pena' },
  { id: 'leve', label: 'Leve' },
  { id: 'medio', label: 'Medio' },
  { id: 'meio_pesado', label: 'Meio Pesado' },
  { id: 'pesado', label: 'Pesado' },
  { id: 'super_pesado', label: 'Super Pesado' },
  { id: 'pesadissimo', label: 'Pesadissimo' },
] as const;

export type WeightCategoryId = (typeof WEIGHT_CATEGORIES_SIMPLIFIED)[number]['id'];

const MALE_LIMITS = ['– 57,50 kg', '– 64,00 kg', '– 70,00 kg', '– 76,00 kg', '– 82,30 kg', '– 88,30 kg', '– 94,30 kg', '– 100,50 kg', '+ 100,50 kg'];
const FEMALE_LIMITS = ['– 46,50 kg', '– 51,50 kg', '– 56,50 kg', '– 61,50 kg', '– 66,50 kg', '– 71,50 kg', '– 76,50 kg', '+ 76,50 kg'];

/** The sex-specific ids ("leve_m", "leve_f") older records still carry, with their upper limits. */
const SEX_SPECIFIC_LABELS: Record<string, string> = Object.fromEntries([
  ...WEIGHT_CATEGORIES_SIMPLIFIED.map(({ id, label }, index) => [`${id}_m`, `${label} (${MALE_LIMITS[index]})`]),
  ...WEIGHT_CATEGORIES_SIMPLIFIED.slice(0, FEMALE_LIMITS.length).map(({ id, label }, index) => [`${id}_f`, `${label} (${FEMALE_LIMITS[index]})`]),
]);

const SIMPLIFIED_LABELS: Record<string, string> = Object.fromEntries(WEIGHT_CATEGORIES_SIMPLIFIED.map(({ id, label }) => [id, label]));

/** A sex-specific id loses its suffix; a simplified code and anything unknown stay as they are. */
export function normalizeWeightCategoryId(id: string): string {
  if (id in SIMPLIFIED_LABELS) return id;
  return /^[a-z_]+_[mf]$/.test(id) ? id.slice(0, -2) : id;
}

/** Empty for none; the category's name, else the id itself. */
export function getWeightCategoryLabel(id: string | null | undefined): string {
  if (!id) return '';
  return SIMPLIFIED_LABELS[id] ?? SEX_SPECIFIC_LABELS[id] ?? id;
}
