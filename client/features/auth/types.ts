// Records of the session and the second sign-in factor, as the server sends them.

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

export function accessTokenOf(answer: TokenResponse): string | undefined {
  return answer.access_token || answer.token || undefined;
}

/** A sign-in answer asking for the second factor; nothing is stored until it is passed. */
export interface MfaChallengeResponse {
  mfa_required: true;
  challenge_token: string;
}

export type LoginResponse = MfaChallengeResponse | TokenResponse;

export function isMfaChallengeResponse(value: unknown): value is MfaChallengeResponse {
  if (value === null || typeof value !== 'object') return false;
  const { mfa_required, challenge_token } = value as { mfa_required?: unknown; challenge_token?: unknown };
  return mfa_required === true && typeof challenge_token === 'string';
}

export interface MfaStatus {
  mfa_enabled: boolean;
}

export interface MfaSetupResponse {
  /** The shared secret, for typing into an authenticator by hand. */
  secret: string;
  /** An image address (often a data URL) of the QR code that encodes the account. */
  qr_code_url: string;
  backup_codes: string[];
}

export interface MfaCodeRequest {
  code: string;
}

/** Turning the second factor on or off also proves the current password. */
export interface MfaChangeRequest extends MfaCodeRequest {
  password: string;
}

export interface MfaLoginRequest {
  challenge_token: string;
  mfa_code: string;
}

/** Code lengths: authenticator codes have 6 digits, backup codes 8. */
export const TOTP_CODE_LENGTH = 6;
export const BACKUP_CODE_LENGTH = 8;

/** The fields the sign-up form collects. */
export interface SignupFields {
  email: string;
  password: string;
  firstName: string;
  lastName: string;
  birthday: string;
  beltColor: string;
  gender: string;
  weightCategory: string;
  phoneNumber: string;
}
