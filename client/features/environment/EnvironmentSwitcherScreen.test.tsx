import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter } from 'react-router';
import { queryClient } from '@/lib/queryClient';
import { setRestartHandler } from '@/services/sessionEvents';
import { createEnvironmentStore, getApiBaseUrl, setEnvironmentSignOut, useEnvironmentStore } from '@/stores/environmentStore';
import { EnvironmentSwitcherScreen } from './EnvironmentSwitcherScreen';

const restart = vi.fn();
const signOut = vi.fn();

beforeEach(() => {
  localStorage.clear();
  useEnvironmentStore.setState({ environment: 'prod' });
  restart.mockReset();
  signOut.mockReset().mockResolvedValue(undefined);
  setRestartHandler(restart);
  setEnvironmentSignOut(signOut);
});

afterEach(() => {
  setRestartHandler(null);
  setEnvironmentSignOut(null);
});

function renderScreen() {
  render(
    <MemoryRouter initialEntries={['/environment-switcher']}>
      <EnvironmentSwitcherScreen />
    </MemoryRouter>,
  );
}

describe('environment page', () => {
  it('applies only a different choice: stores it, empties the cache, signs out and restarts at sign-in', async () => {
    queryClient.setQueryData(['classes', 1], { id: 1 });
    renderScreen();
    const apply = screen.getByRole('button', { name: 'Appliquer' });

    expect(screen.getByText('API actuelle (Production)')).toBeInTheDocument();
    expect(screen.getByRole('radio', { name: /Production/ })).toHaveTextContent('Actuel');
    expect(apply).toBeDisabled();
    expect(screen.queryByText(/va vous deconnecter/)).not.toBeInTheDocument();

    await userEvent.click(screen.getByRole('radio', { name: /Dev/ }));
    expect(screen.getByRole('radio', { name: /Dev/ })).toHaveTextContent('Non configuré');
    expect(screen.getByText("Changer d'environnement va vous deconnecter et redemarrer l'application.")).toBeInTheDocument();
    await userEvent.click(apply);

    expect(useEnvironmentStore.getState().environment).toBe('dev');
    expect(queryClient.getQueryData(['classes', 1])).toBeUndefined();
    expect(signOut).toHaveBeenCalledTimes(1);
    expect(restart).toHaveBeenCalledWith('/login');
    expect(signOut.mock.invocationCallOrder[0]).toBeLessThan(restart.mock.invocationCallOrder[0]);

    // The next start reads production back, with the same API address.
    const apiAddress = getApiBaseUrl();
    expect(createEnvironmentStore().getState().environment).toBe('prod');
    expect(getApiBaseUrl()).toBe(apiAddress);
  });

  it('still restarts when the sign-out request fails', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    signOut.mockRejectedValue(new Error('offline'));
    renderScreen();
    await userEvent.click(screen.getByRole('radio', { name: /Dev/ }));
    await userEvent.click(screen.getByRole('button', { name: 'Appliquer' }));
    expect(restart).toHaveBeenCalledWith('/login');
  });
});
