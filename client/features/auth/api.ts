import { apiClient, ApiError, isApiError, setAuthToken } from '@/services/apiClient';
import { dataOf, payloadOf } from '@/services/http/envelope';
import type { MfaChallengeResponse } from '@/types/mfa';
import { isMfaChallengeResponse } from '@/types/mfa';
import type { SignupFields } from '@/types/user';

/** A token answer: sign-in, sign-up, renewal and the second factor all answer with it. */
export interface TokenResponse {
  /** Older servers name the access token `token`. */
  token?: string;
  access_token?: string;
  refresh_token?: string;
  expires_at?: string;
  /** Sign-in answers may carry the user record. */
  user?: unknown;
}

export type LoginResponse = MfaChallengeResponse | TokenResponse;

export function accessTokenOf(answer: TokenResponse): string | undefined {
  return answer.access_token || answer.token || undefined;
}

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
  completeTransferManagedAccount: (id: string, token: string, password: string) =>
    payloadOf<{ message?: string }>(
      apiClient.post('/api/auth/transfer-managed-account/complete', { token, password }, { params: { id } }),
    ).then((answer) => ({ message: answer?.message || 'Compte transféré avec succès' })),
};
