import { apiClient, setAuthToken, setAuthTokens } from '@/services/apiClient';
import { accessTokenOf, type TokenResponse } from '@/services/authApi';
import { payloadOf } from '@/services/http/envelope';
import type { MfaCodeRequest, MfaLoginRequest, MfaSetupResponse, MfaStatus } from '@/types/mfa';

async function verifyLoginMfa(request: MfaLoginRequest): Promise<TokenResponse> {
  const answer = await payloadOf<TokenResponse>(apiClient.post('/api/auth/login/verify-mfa', request));
  const access = accessTokenOf(answer);
  if (access) {
    setAuthToken(access);
    setAuthTokens(access, answer.refresh_token ?? null, answer.expires_at ?? null);
  }
  return answer;
}

export const mfaApi = {
  getStatus: () => payloadOf<MfaStatus>(apiClient.get('/api/auth/mfa/status')),
  setup: () => payloadOf<MfaSetupResponse>(apiClient.post('/api/auth/mfa/setup')),
  verifySetup: (request: MfaCodeRequest) => payloadOf<MfaStatus>(apiClient.post('/api/auth/mfa/verify-setup', request)),
  disable: (request: MfaCodeRequest) => payloadOf<MfaStatus>(apiClient.post('/api/auth/mfa/disable', request)),
  verifyLoginMfa,
};
