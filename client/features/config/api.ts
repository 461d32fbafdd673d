import { Config } from '@/constants/Config';
import type { ServiceConfig } from './types';

const CONFIG_TIMEOUT_MS = 10_000;

export class ConfigRequestError extends Error {
  readonly status?: number;

  constructor(message: string, status?: number) {
    super(message);
    this.name = 'ConfigRequestError';
    this.status = status;
  }
}

// Straight to fetch, not through apiClient: the gate must work signed out and
// while the session is being renewed, so no token, no language parameter and
// no renewal are involved.
export const configApi = {
  async getConfig(): Promise<ServiceConfig> {
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), CONFIG_TIMEOUT_MS);
    try {
      const response = await fetch(`${Config.apiBaseUrl}/api/config`, {
        method: 'GET',
        headers: { Accept: 'application/json' },
        signal: controller.signal,
      });
      if (!response.ok) throw new ConfigRequestError(`GET /api/config answered ${response.status}`, response.status);
      const body = (await response.json()) as { data?: unknown } | null;
      const record = body?.data;
      if (!record || typeof record !== 'object') throw new ConfigRequestError('GET /api/config answered no record');
      return record as ServiceConfig;
    } catch (failure) {
      if (controller.signal.aborted) throw new ConfigRequestError('GET /api/config timed out');
      throw failure;
    } finally {
      clearTimeout(timer);
    }
  },
};
