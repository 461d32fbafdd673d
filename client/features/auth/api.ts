import { apiClient, ApiError, isApiError, setAuthToken, setAuthTokens } from '@/services/apiClient';
import { dataOf, payloadOf } from '@/services/http/envelope';
import {
  accessTokenOf,
  isMfaChallengeResponse,
  type LoginResponse,
  type MfaChangeRequest,
  type MfaLoginRequest,
  type MfaSetupResponse,
  type MfaStatus,
  type SignupFields,
  type TokenResponse,
} from './types';

async function login(credentials: { login: string; password: string }): Promise<LoginResponse> {
  const answer = await payloadOf<LoginResponse>(apiClient.post('/api/auth/login', credentials));
  if (!isMfaChallengeResponse(answer)) {
    const access = accessTokenOf(answer);
    if (access) setAuthToken(access);
  }
  return answer;
}

// The server knows the wire spelling "lastname"; every self-registered account is a student.
function signupBody(fields: SignupFields) {
  return {
    firstName: fields.firstName,
    lastname: fields.lastName,
    password: fields.password,
    email: fields.email,
    birthday: fields.birthday,
    beltColor: fields.beltColor,
    gender: fields.gender,
    weightCategory: fields.weightCategory,
    phoneNumber: fields.phoneNumber,
    category: 'student',
  };
}

async function register(fields: SignupFields): Promise<LoginResponse> {
  try {
    await apiClient.post('/api/auth/signup', signupBody(fields));
  } catch (error) {
    if (isApiError(error) && error.status === 409) {
      throw new ApiError('Un compte existe déjà avec cet email', 409, { errors: error.errors, code: error.code });
    }
    throw error;
  }
  return login({ login: fields.email, password: fields.password });
}

export const authApi = {
  login,
  register,
  getMe: () => dataOf<unknown>(apiClient.get('/api/users/me')),
  refreshToken: (refresh?: string | null) =>
    payloadOf<TokenResponse>(
      apiClient.post('/api/auth/refresh', {}, refresh ? { headers: { Authorization: `Bearer ${refresh}` } } : undefined),
    ),
  logout: () =>
    apiClient.post('/api/auth/logout').then(
      () => undefined,
      () => console.warn('Logout API call failed, but continuing with local logout'),
    ),
  resetPassword: (email: string) =>
    payloadOf<{ message?: string; success?: boolean }>(apiClient.post('/api/auth/forgot-password', { email })).then(
      (answer) => ({
        message: answer?.message || 'Email de réinitialisation envoyé',
        success: answer?.success !== false,
      }),
    ),
  sendVerificationEmail: (email: string) =>
    apiClient.post('/api/auth/send-verification', { email }).then(() => undefined),
  verifyEmailByToken: (id: string, token: string) =>
    payloadOf<{ verified: boolean; message?: string }>(apiClient.get('/api/auth/verify-email', { params: { id, token } })),
  resetPasswordWithToken: (email: string, token: string, password: string) =>
    payloadOf<{ message?: string }>(apiClient.post('/api/auth/reset-password', { email, token, password })).then(
      (answer) => ({ message: answer?.message || 'Mot de passe réinitialisé avec succès' }),
    ),
  // Outside /api: the link in the mail names this address, and the page asks for JSON.
  // Anything but a JSON answer (the client's own page, say) is no confirmation.
  confirmEmailUpdate: (id: string, token: string) =>
    apiClient.get('/auth/confirm-email-update', { params: { id, token, format: 'json' } }).then((answer) => {
      if (answer.data === null || typeof answer.data !== 'object') throw new Error('');
    }),
  completeTransferManagedAccount: (id: string, token: string, password: string) =>
    payloadOf<{ message?: string }>(
      apiClient.post('/api/auth/transfer-managed-account/complete', { token, password }, { params: { id } }),
    ).then((answer) => ({ message: answer?.message || 'Compte transféré avec succès' })),
};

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
  verifySetup: (request: MfaChangeRequest) => payloadOf<MfaStatus>(apiClient.post('/api/auth/mfa/verify-setup', request)),
  disable: (request: MfaChangeRequest) => payloadOf<MfaStatus>(apiClient.post('/api/auth/mfa/disable', request)),
  verifyLoginMfa,
};
