import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { QueryClient, QueryClientProvider } from '@tanstack/react-query';
import { MemoryRouter } from 'react-router';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { useAlertStore } from '@/components/ui/alert/alertStore';
import { usersApi } from '@/features/users/api';
import type { User } from '@/features/users/types';
import { useImageCropperStore } from '@/stores/imageCropperStore';
import { useProfileStore } from '@/stores/profileStore';
import { usePendingPhotoStore } from './pendingPhotoStore';
import { ProfilePhotoManager } from './ProfilePhotoManager';

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key }),
}));
const resize = vi.fn();
vi.mock('@/features/images/cropImage', () => ({ cropAndResizeImage: (...args: unknown[]) => resize(...args) }));

const USER = { id: 3, email: 'ana@example.com', firstName: 'Ana', lastName: 'Lima', beltColor: 'blue' } as User;

function mount(user: Partial<User> = {}) {
  useProfileStore.setState({ user: { ...USER, ...user } });
  const client = new QueryClient({ defaultOptions: { mutations: { retry: false } } });
  const view = () => (
    <QueryClientProvider client={client}>
      <ThemeProvider>
        <MemoryRouter>
          <ProfilePhotoManager />
          <AlertHost />
        </MemoryRouter>
      </ThemeProvider>
    </QueryClientProvider>
  );
  return render(view());
}

const alertTitle = () => useAlertStore.getState().current?.title;
const press = (name: string) => fireEvent.click(screen.getByRole('button', { name }));

beforeEach(() => {
  act(() => useAlertStore.getState().dismiss());
  usePendingPhotoStore.setState({ uri: null });
  vi.restoreAllMocks();
  resize.mockReset();
});

describe('ProfilePhotoManager', () => {
  it('offers edit or delete for a picture; a refused delete keeps the picture and says why', async () => {
    const remove = vi.spyOn(usersApi, 'deleteProfilePhoto').mockRejectedValue(new Error('Storage unavailable'));
    mount({ profilePictureUrl: 'https://cdn.example/ana.jpg' });
    press('photo.changeLabel');
    expect(alertTitle()).toBe('photo.title');
    press('photo.delete');
    expect(alertTitle()).toBe('photo.deleteTitle');
    press('common:buttons.delete');
    await waitFor(() => expect(alertTitle()).toBe('photo.errorTitle'));
    expect(useAlertStore.getState().current?.message).toBe('Storage unavailable');
    expect(remove).toHaveBeenCalledTimes(1);
    expect(useProfileStore.getState().user?.profilePictureUrl).toBe('https://cdn.example/ana.jpg');
  });

  it('crops, sends the cropped picture when shrinking fails, and drops the preview after a failed upload', async () => {
    resize.mockRejectedValue(new Error('no canvas'));
    vi.spyOn(usersApi, 'getPresignedPhotoUrl').mockResolvedValue({ presignedUrl: '/api/files/9', photoId: 9 });
    const sent = vi.spyOn(usersApi, 'uploadPhotoToStorage').mockRejectedValue(new Error('Upload failed: 500'));
    const saved = vi.spyOn(usersApi, 'saveProfilePhoto');
    const { container } = mount();
    const picker = vi.spyOn(HTMLInputElement.prototype, 'click').mockImplementation(() => {});
    // Without a picture the press goes straight to picking.
    press('photo.changeLabel');
    expect(picker).toHaveBeenCalled();
    expect(alertTitle()).toBeUndefined();

    const input = container.querySelector('input[type=file]') as HTMLInputElement;
    fireEvent.change(input, { target: { files: [new File(['x'], 'me.png', { type: 'image/png' })] } });
    const request = useImageCropperStore.getState();
    expect(request.aspectRatio).toBe(1);
    expect(request.title).toBe('photo.title');

    const cropped = new Blob(['jpeg'], { type: 'image/jpeg' });
    await act(async () => request.onCrop!({ uri: 'blob:cropped', blob: cropped, width: 600, height: 600 }));
    expect(resize).toHaveBeenCalledWith('blob:cropped', { x: 0, y: 0, width: 600, height: 600 }, 350, 0.8);
    await waitFor(() => expect(alertTitle()).toBe('photo.uploadErrorTitle'));
    expect(useAlertStore.getState().current?.message).toBe('Upload failed: 500');
    expect(sent).toHaveBeenCalledWith('/api/files/9', undefined, cropped);
    expect(saved).not.toHaveBeenCalled();
    expect(usePendingPhotoStore.getState().uri).toBeNull();
  });
});
