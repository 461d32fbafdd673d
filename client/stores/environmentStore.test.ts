import { Config } from '@/constants/Config';
import { StorageKeys } from '@/constants/storageKeys';
import { createEnvironmentStore, getApiBaseUrl } from './environmentStore';

beforeEach(() => localStorage.clear());

describe('environment store', () => {
  it('stores a chosen "dev" but is back to "prod" after a restart, with the API address unchanged', () => {
    const apiBefore = getApiBaseUrl();
    const running = createEnvironmentStore();
    expect(running.getState()).toMatchObject({ environment: 'prod', isHydrated: true });

    running.getState().setEnvironment('dev');
    expect(running.getState().environment).toBe('dev');
    expect(JSON.parse(localStorage.getItem(StorageKeys.environment)!).state).toEqual({ environment: 'dev' });

    const restarted = createEnvironmentStore();
    expect(restarted.getState()).toMatchObject({ environment: 'prod', isHydrated: true });
    expect(getApiBaseUrl()).toBe(apiBefore);
    expect(getApiBaseUrl()).toBe(Config.apiBaseUrl);
  });
});
