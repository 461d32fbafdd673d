export const userKeys = {
  all: () => ['users'] as const,
  detail: (id: number) => ['users', id] as const,
};

/** Changes to the signed-in user's own photo, found again by a screen that was away meanwhile (the cropper). */
export const ownPhotoMutationKeys = {
  upload: () => ['users', 'me', 'photo', 'upload'] as const,
  remove: () => ['users', 'me', 'photo', 'remove'] as const,
};
