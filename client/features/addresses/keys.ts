export const placeKeys = {
  autocomplete: (input: string, sessionId: string) => ['addresses-autocomplete', input, sessionId] as const,
};
