import { Config } from '@/constants/Config';
import { getAuthToken } from '@/services/apiClient';

/** The WebSocket address of an endpoint path: the API base address with http → ws, https → wss. */
export function liveChannelUrl(path: string, baseUrl: string = Config.apiBaseUrl): string {
  return `${baseUrl.replace(/^http/i, 'ws')}${path}`;
}

/**
 * Opens a live channel. Browsers cannot set headers on a WebSocket, so the
 * access token travels as the sub-protocol "Bearer-{token}".
 */
export function openLiveChannel(path: string, token: string | null = getAuthToken()): WebSocket {
  const url = liveChannelUrl(path);
  return token ? new WebSocket(url, [`Bearer-${token}`]) : new WebSocket(url);
}
