// Second sign-in factor: the sign-in challenge, status and set-up answers.

/** A sign-in answer asking for the second factor; nothing is stored until it is passed. */
export interface MfaChallengeResponse {
  mfa_required: true;
  challenge_token: string;
}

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

export interface MfaLoginRequest {
  challenge_token: string;
  mfa_code: string;
}

/** Code lengths: authenticator codes have 6 digits, backup codes 8. */
export const TOTP_CODE_LENGTH = 6;
export const BACKUP_CODE_LENGTH = 8;
