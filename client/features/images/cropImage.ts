import type { CroppedImage } from '@/stores/imageCropperStore';

export interface Area {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface Size {
  width: number;
  height: number;
}

/** Whole pixels: canvases sample badly at fractional offsets. */
export function roundArea(area: Area): Area {
  return {
    x: Math.round(area.x),
    y: Math.round(area.y),
    width: Math.round(area.width),
    height: Math.round(area.height),
  };
}

/** The crop frame: the largest rectangle of the ratio that fits the box with a margin all round. */
export function frameSize(box: Size, aspectRatio: number, margin = 24): Size {
  const width = Math.max(0, Math.min(box.width - 2 * margin, (box.height - 2 * margin) * aspectRatio));
  return { width, height: width / aspectRatio };
}

/** At zoom 1 the picture just covers the frame; zooming enlarges from there. */
export function displayScale(image: Size, frame: Size, zoom: number): number {
  return Math.max(frame.width / image.width, frame.height / image.height) * zoom;
}

/** Keeps the frame inside the picture, whatever the drag. */
export function clampOffset(offset: { x: number; y: number }, image: Size, frame: Size, scale: number) {
  const maxX = Math.max(0, (image.width * scale - frame.width) / 2);
  const maxY = Math.max(0, (image.height * scale - frame.height) / 2);
  const clamp = (value: number, max: number) => Math.min(max, Math.max(-max, value)) || 0;
  return { x: clamp(offset.x, maxX), y: clamp(offset.y, maxY) };
}

/** The framed part of the picture, in the picture's own pixels; the picture is centred then moved by the offset. */
export function croppedAreaPixels(offset: { x: number; y: number }, image: Size, frame: Size, scale: number): Area {
  const shownWidth = image.width * scale;
  const shownHeight = image.height * scale;
  return {
    x: ((shownWidth - frame.width) / 2 - offset.x) / scale,
    y: ((shownHeight - frame.height) / 2 - offset.y) / scale,
    width: frame.width / scale,
    height: frame.height / scale,
  };
}

export function loadImage(src: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    // Pictures from storage are on another origin; without this the canvas could not be read back.
    image.crossOrigin = 'anonymous';
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error(`Could not load image ${src}`));
    image.src = src;
  });
}

function canvasToJpeg(canvas: HTMLCanvasElement, quality: number): Promise<Blob> {
  return new Promise((resolve, reject) => {
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error('JPEG encoding failed'))), 'image/jpeg', quality);
  });
}

async function drawToJpeg(imageUri: string, area: Area, output: Size, quality: number): Promise<CroppedImage> {
  const image = await loadImage(imageUri);
  const canvas = document.createElement('canvas');
  canvas.width = output.width;
  canvas.height = output.height;
  const context = canvas.getContext('2d');
  if (!context) throw new Error('Canvas 2D context unavailable');
  // JPEG has no transparency: paint white under pictures with an alpha channel.
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, output.width, output.height);
  context.drawImage(image, area.x, area.y, area.width, area.height, 0, 0, output.width, output.height);
  const blob = await canvasToJpeg(canvas, quality);
  return { uri: URL.createObjectURL(blob), blob, width: output.width, height: output.height };
}

export function cropImage(imageUri: string, area: Area, quality = 0.9): Promise<CroppedImage> {
  const rounded = roundArea(area);
  return drawToJpeg(imageUri, rounded, { width: rounded.width, height: rounded.height }, quality);
}

export function cropAndResizeImage(imageUri: string, area: Area, size: number, quality = 0.8): Promise<CroppedImage> {
  return drawToJpeg(imageUri, roundArea(area), { width: size, height: size }, quality);
}
