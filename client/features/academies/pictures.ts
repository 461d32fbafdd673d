// The academy's logo and cover: a pre-signed upload, then a save that points
// the academy at it. The server hands out addresses under its own /api path;
// the client is not always served from the server's origin, so they are
// resolved against the API base before use.
import { useMutation, useQueryClient } from '@tanstack/react-query';
import { Config } from '@/constants/Config';
import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import { uploadToPresignedUrl, type UploadSource } from '@/services/http/upload';
import { useProfileStore } from '@/stores/profileStore';
import { academyKeys } from './keys';
import { mapAcademy, type Academy } from './types';

export type AcademyPicture = 'photo' | 'cover';

const JPEG = 'image/jpeg';

/** A server address ("/api/…") as the browser must request it; absolute and local (blob:, data:) ones pass. */
export function apiAddress(path: string, base: string = Config.apiBaseUrl): string {
  if (!path || /^[a-z][a-z0-9+.-]*:/i.test(path)) return path;
  return `${base.replace(/\/+$/, '')}${path.startsWith('/') ? '' : '/'}${path}`;
}

interface Presigned {
  presignedUrl: string;
  photoId: number;
  contentType: string;
}

const academy = (response: Parameters<typeof payloadOf>[0]) => payloadOf<unknown>(response).then(mapAcademy);

export const picturesApi = {
  presign: (academyId: number, picture: AcademyPicture): Promise<Presigned> =>
    payloadOf<Presigned>(
      apiClient.post(`/api/academies/${academyId}/${picture}/presign`, picture === 'cover' ? { contentType: JPEG } : undefined),
    ),
  save: (academyId: number, picture: AcademyPicture, photoId: number): Promise<Academy> =>
    academy(apiClient.post(`/api/academies/${academyId}/${picture}`, { photoId })),
  remove: (academyId: number, picture: AcademyPicture): Promise<Academy> =>
    academy(apiClient.delete(`/api/academies/${academyId}/${picture}`)),
};

/** Uploads a JPEG and makes it the academy's logo or cover. */
export async function uploadAcademyPicture(academyId: number, picture: AcademyPicture, image: UploadSource): Promise<Academy> {
  const presigned = await picturesApi.presign(academyId, picture);
  await uploadToPresignedUrl(apiAddress(presigned.presignedUrl), image);
  return picturesApi.save(academyId, picture, presigned.photoId);
}

function useAfterPictureChange() {
  const queryClient = useQueryClient();
  return (academy: Academy) => {
    useProfileStore.getState().setAcademyInCache(academy);
    queryClient.setQueryData(academyKeys.detail(academy.id), academy);
    return queryClient.invalidateQueries({ queryKey: academyKeys.all() });
  };
}

export function useUploadAcademyPicture(academyId: number) {
  const after = useAfterPictureChange();
  return useMutation({
    mutationFn: ({ picture, image }: { picture: AcademyPicture; image: UploadSource }) =>
      uploadAcademyPicture(academyId, picture, image),
    onSuccess: after,
  });
}

export function useRemoveAcademyPicture(academyId: number) {
  const after = useAfterPictureChange();
  return useMutation({
    mutationFn: (picture: AcademyPicture) => picturesApi.remove(academyId, picture),
    onSuccess: after,
  });
}
