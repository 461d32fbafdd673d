import { cropAndResizeImage } from '@/features/images/cropImage';
import type { UploadSource } from '@/services/http/upload';
import type { CroppedImage } from '@/stores/imageCropperStore';

export const PROFILE_PHOTO_SIZE = 350;
const PROFILE_PHOTO_QUALITY = 0.8;

/** The cropped picture as a small square JPEG; the cropped one itself when that fails. */
export async function shrinkProfilePhoto(cropped: CroppedImage): Promise<UploadSource> {
  try {
    const whole = { x: 0, y: 0, width: cropped.width, height: cropped.height };
    const small = await cropAndResizeImage(cropped.uri, whole, PROFILE_PHOTO_SIZE, PROFILE_PHOTO_QUALITY);
    return small.blob ?? small.uri;
  } catch (error) {
    console.warn('[Profile] photo not resized, sending it as cropped', error);
    return cropped.blob ?? cropped.uri;
  }
}

/** The error's own message when it has one, else the fallback text. */
export function errorMessageOr(error: unknown, fallback: string): string {
  const message = (error as { message?: unknown } | null)?.message;
  return typeof message === 'string' && message ? message : fallback;
}
