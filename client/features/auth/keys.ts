// Query keys of the session's own records. The values are the ones other
// resources invalidate too (a new academy refreshes `me`), so they stay as
// they are even where a longer prefix would read better.
export const authKeys = {
  me: () => ['auth', 'me'] as const,
  mfaStatus: () => ['mfa-status'] as const,
};
