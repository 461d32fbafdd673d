import { create } from 'zustand';

interface PendingPhotoState {
  /** The cropped picture (a local address) while it is on its way to storage. */
  uri: string | null;
  setUri: (uri: string | null) => void;
}

// Outside the manager: the manager is left for the cropper and comes back while the upload runs.
export const usePendingPhotoStore = create<PendingPhotoState>((set) => ({
  uri: null,
  setUri: (uri) => set({ uri }),
}));
