export const materialKeys = {
  academy: (academyId: number) => ['academy-materials', academyId] as const,
  one: (academyId: number, materialId: number) => ['academy-material', academyId, materialId] as const,
  ofClass: (classId: number) => ['class-materials', classId] as const,
  tagsOf: (academyId: number) => ['material-tags', academyId] as const,
  tags: (academyId: number, includeInactive: boolean) => ['material-tags', academyId, includeInactive] as const,
};
