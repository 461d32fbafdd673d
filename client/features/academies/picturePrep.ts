// A chosen picture becomes a JPEG of the picture's shape and a sensible size
// before upload: the logo square, the cover wide; the middle of the image is kept.
import { loadImage, type Area, type Size } from '@/features/images/cropImage';
import type { CroppedImage } from '@/stores/imageCropperStore';
import type { AcademyPicture } from './pictures';

export const PICTURE_SHAPES: Record<AcademyPicture, { aspectRatio: number; maxWidth: number }> = {
  photo: { aspectRatio: 1, maxWidth: 512 },
  cover: { aspectRatio: 16 / 9, maxWidth: 1600 },
};

const QUALITY = 0.85;

/** The largest centred area of the given shape, and the size it is drawn at. */
export function centredCrop(image: Size, aspectRatio: number, maxWidth: number): { area: Area; output: Size } {
  const width = Math.min(image.width, image.height * aspectRatio);
  const height = width / aspectRatio;
  const area = {
    x: Math.round((image.width - width) / 2),
    y: Math.round((image.height - height) / 2),
    width: Math.round(width),
    height: Math.round(height),
  };
  const outWidth = Math.max(1, Math.round(Math.min(width, maxWidth)));
  return { area, output: { width: outWidth, height: Math.max(1, Math.round(outWidth / aspectRatio)) } };
}

export async function preparePicture(file: Blob, picture: AcademyPicture): Promise<CroppedImage> {
  const source = URL.createObjectURL(file);
  try {
    const image = await loadImage(source);
    const shape = PICTURE_SHAPES[picture];
    const { area, output } = centredCrop({ width: image.naturalWidth, height: image.naturalHeight }, shape.aspectRatio, shape.maxWidth);
    const canvas = document.createElement('canvas');
    canvas.width = output.width;
    canvas.height = output.height;
    const context = canvas.getContext('2d');
    if (!context) throw new Error('Canvas 2D context unavailable');
    // JPEG has no transparency: a logo with an alpha channel gets a white ground.
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, output.width, output.height);
    context.drawImage(image, area.x, area.y, area.width, area.height, 0, 0, output.width, output.height);
    const blob = await new Promise<Blob>((resolve, reject) =>
      canvas.toBlob((result) => (result ? resolve(result) : reject(new Error('JPEG encoding failed'))), 'image/jpeg', QUALITY),
    );
    return { uri: URL.createObjectURL(blob), blob, ...output };
  } finally {
    URL.revokeObjectURL(source);
  }
}
