import { Config } from '@/constants/Config';

const CHECK_IN_PATH = '/validate-attendance?token=';
// 32 random bytes in base64url: 43 characters, 44 when the padding is kept as a character.
const BARE_TOKEN = /^[A-Za-z0-9_-]{43,44}$/;

/**
 * The check-in token a scanned or pasted text carries: the web app's check-in
 * link, any address with a `token` parameter, or the bare token; null otherwise.
 */
export function extractTokenFromQRData(text: string, webAppUrl: string = Config.webAppUrl): string | null {
  const prefix = `${webAppUrl.replace(/\/+$/, '')}${CHECK_IN_PATH}`;
  if (text.startsWith(prefix)) return text.slice(prefix.length) || null;
  try {
    const token = new URL(text).searchParams.get('token');
    if (token) return token;
  } catch {
    // Not an address: maybe the token alone.
  }
  return BARE_TOKEN.test(text) ? text : null;
}
