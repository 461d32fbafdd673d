import { create } from 'zustand';

/** What the cropper hands back: a JPEG blob and an object URL to show it at once. */
export interface CroppedImage {
  uri: string;
  blob: Blob | null;
  width: number;
  height: number;
}

export interface ImageCropperRequest {
  imageUri: string;
  aspectRatio?: number;
  title?: string;
  onCrop: (image: CroppedImage) => void | Promise<void>;
  onCancel?: () => void;
}

interface ImageCropperState {
  isOpen: boolean;
  imageUri: string | null;
  aspectRatio: number;
  title: string | null;
  onCrop: ImageCropperRequest['onCrop'] | null;
  onCancel: (() => void) | null;
  open: (request: ImageCropperRequest) => void;
  close: () => void;
}

const closed = {
  isOpen: false,
  imageUri: null,
  aspectRatio: 1,
  title: null,
  onCrop: null,
  onCancel: null,
} as const;

// Kept in memory only: callbacks cannot outlive the screen that opened the cropper.
export const useImageCropperStore = create<ImageCropperState>((set) => ({
  ...closed,
  open: ({ imageUri, aspectRatio = 1, title, onCrop, onCancel }) =>
    set({ isOpen: true, imageUri, aspectRatio, title: title ?? null, onCrop, onCancel: onCancel ?? null }),
  close: () => set({ ...closed }),
}));
