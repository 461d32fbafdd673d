export const paletteKeys = {
  members: (query: string) => ['command-palette-users', query] as const,
};
