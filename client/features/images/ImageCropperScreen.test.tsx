import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { useEffect } from 'react';
import { useImageCropperStore } from '@/stores/imageCropperStore';
import { cropImage } from './cropImage';
import { ImageCropperScreen } from './ImageCropperScreen';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (key: string) => key }) }));
// jsdom lays nothing out, so the crop area reports a fixed, fractional area at once.
vi.mock('./CropArea', () => ({
  MIN_ZOOM: 1,
  MAX_ZOOM: 3,
  CropArea: ({ onAreaChange }: { onAreaChange: (a: object) => void }) => {
    useEffect(() => onAreaChange({ x: 10.4, y: 20.6, width: 99.5, height: 100.2 }), [onAreaChange]);
    return null;
  },
}));
vi.mock('./cropImage', async (original) => ({
  ...(await original<typeof import('./cropImage')>()),
  cropImage: vi.fn(),
}));

function openCropper() {
  const onCrop = vi.fn();
  const onCancel = vi.fn();
  act(() => useImageCropperStore.getState().open({ imageUri: 'blob:picked', onCrop, onCancel, aspectRatio: 16 / 9 }));
  render(
    <MemoryRouter initialEntries={['/', '/image-cropper']} initialIndex={1}>
      <Routes>
        <Route path="/" element={<p>previous screen</p>} />
        <Route path="/image-cropper" element={<ImageCropperScreen />} />
      </Routes>
    </MemoryRouter>,
  );
  return { onCrop, onCancel };
}

afterEach(() => {
  act(() => useImageCropperStore.getState().close());
  vi.restoreAllMocks();
});

describe('ImageCropperScreen', () => {
  it('crops the chosen area in whole pixels at quality 0.9, hands it over, then closes', async () => {
    const cropped = { uri: 'blob:cropped', blob: new Blob(), width: 100, height: 100 };
    vi.mocked(cropImage).mockResolvedValue(cropped);
    const { onCrop } = openCropper();
    fireEvent.click(screen.getByRole('button', { name: 'common:buttons.confirm' }));
    await waitFor(() => expect(screen.getByText('previous screen')).toBeInTheDocument());
    expect(cropImage).toHaveBeenCalledWith('blob:picked', { x: 10, y: 21, width: 100, height: 100 }, 0.9);
    expect(onCrop).toHaveBeenCalledWith(cropped);
    expect(useImageCropperStore.getState().isOpen).toBe(false);
  });

  it('hands over the uncropped picture when cropping fails', async () => {
    vi.mocked(cropImage).mockRejectedValue(new Error('tainted canvas'));
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { onCrop } = openCropper();
    fireEvent.click(screen.getByRole('button', { name: 'common:buttons.confirm' }));
    await waitFor(() => expect(onCrop).toHaveBeenCalled());
    expect(onCrop.mock.calls[0][0]).toMatchObject({ uri: 'blob:picked', blob: null });
    expect(log).toHaveBeenCalledWith('Error cropping image:', expect.any(Error));
  });

  it.each([
    ['the cancel button', () => fireEvent.click(screen.getByRole('button', { name: 'common:buttons.cancel' }))],
    ['the Escape key', () => fireEvent.keyDown(document.body, { key: 'Escape' })],
  ])('cancels with %s', (_name, cancel) => {
    const { onCancel, onCrop } = openCropper();
    cancel();
    expect(onCancel).toHaveBeenCalledOnce();
    expect(onCrop).not.toHaveBeenCalled();
    expect(screen.getByText('previous screen')).toBeInTheDocument();
    expect(useImageCropperStore.getState().imageUri).toBeNull();
  });

  it('leaves at once when opened without a picture', () => {
    render(
      <MemoryRouter initialEntries={['/', '/image-cropper']} initialIndex={1}>
        <Routes>
          <Route path="/" element={<p>previous screen</p>} />
          <Route path="/image-cropper" element={<ImageCropperScreen />} />
        </Routes>
      </MemoryRouter>,
    );
    expect(screen.getByText('previous screen')).toBeInTheDocument();
  });
});
