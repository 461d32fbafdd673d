// Reference data keys. Grades are cached per language: names come translated.
export const referenceKeys = {
  sports: () => ['sports'] as const,
  grades: (slug: string, language: string) => ['grades', slug, language] as const,
  federations: () => ['federations'] as const,
};
