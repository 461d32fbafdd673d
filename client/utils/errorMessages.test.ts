import i18n from '@/lib/i18n';
import enErrors from '@/locales/en/errors.json';
import {
  getFriendlyErrorMessage,
  getFriendlyErrorMessageWithContext,
  isTechnicalMessage,
  translateRateLimitMessage,
  type ErrorContext,
} from './errorMessages';

beforeAll(async () => {
  i18n.addResourceBundle('en', 'errors', enErrors, true, true);
  await i18n.changeLanguage('en');
});

const UNAVAILABLE = 'The service is temporarily unavailable. Please try again in a few minutes.';

describe('isTechnicalMessage', () => {
  it.each([
    ['empty', '', true],
    ['only blanks', '   ', true],
    ['axios-style status text', 'Request failed with status 500', true],
    ['network error, any case', 'network error', true],
    ['time-out text', 'timeout of 30000ms exceeded', true],
    ['refused connection inside a sentence', 'connect ECONNREFUSED 127.0.0.1:8080', true],
    ['err_network in lower case', 'failed: err_network', true],
    ['etimedout', 'read ETIMEDOUT', true],
    ['status text with more after it', 'Request failed with status 500: boom', false],
    ['a sentence mentioning the network', 'Your network profile is incomplete', false],
    ['a real server message', 'This class is full', false],
  ])('%s', (_name, text, technical) => {
    expect(isTechnicalMessage(text)).toBe(technical);
  });
});

describe('getFriendlyErrorMessage', () => {
  it.each([
    ['a readable server message wins over the status', 'Class is full', undefined, 409, 'Class is full'],
    ['a technical server message falls back to the status', 'Request failed with status 500', undefined, 500, 'A technical error occurred. Please try again later.'],
    ['401 has its own text', undefined, undefined, 401, 'Session expired. Please log in again.'],
    ['503 says the service is unavailable', undefined, undefined, 503, UNAVAILABLE],
    ['a status without its own text gets the default', undefined, undefined, 418, 'An error occurred. Please try again.'],
    ['no status and a network error text', undefined, 'Network Error', undefined, 'Unable to connect to the server. Check your internet connection.'],
    ['no status and a time-out text', undefined, 'timeout of 30000ms exceeded', undefined, 'The request took too long. Please try again.'],
    ['nothing at all reads as a network failure', undefined, undefined, undefined, 'Unable to connect to the server. Check your internet connection.'],
  ])('%s', (_name, serverMessage, errorText, status, expected) => {
    expect(getFriendlyErrorMessage(serverMessage, errorText, status)).toBe(expected);
  });
});

describe('getFriendlyErrorMessageWithContext', () => {
  it.each<[string, ErrorContext, string | undefined, number | undefined, string]>([
    ['join with an unknown code', 'joinAcademy', undefined, 404, 'Invalid code. Check the code with your professor.'],
    ['join when already a member', 'joinAcademy', undefined, 409, 'You are already a member of an academy.'],
    ['login refused', 'login', undefined, 401, 'Incorrect email or password.'],
    ['signup with a known e-mail', 'signup', undefined, 409, 'An account with this email already exists.'],
    ['payment declined', 'payment', undefined, 402, 'Payment failed. Please check your payment information.'],
    ['a status the context does not know', 'login', undefined, 503, UNAVAILABLE],
    ['the server message still wins', 'payment', 'Card expired', 402, 'Card expired'],
    ['a technical server message does not', 'signup', 'Network Error', 409, 'An account with this email already exists.'],
  ])('%s', (_name, context, serverMessage, status, expected) => {
    expect(getFriendlyErrorMessageWithContext(context, serverMessage, undefined, status)).toBe(expected);
  });
});

describe('translateRateLimitMessage', () => {
  it.each([
    ['minutes and seconds', 'Account locked. Retry in 15m30s', 'Too many attempts. Account locked for 15 minutes.'],
    ['one minute', 'Retry in 1m', 'Too many attempts. Account locked for 1 minute.'],
    ['hours', 'Locked for 2h', 'Too many attempts. Account locked for 2h.'],
    ['the first duration counts', 'Locked 3h, then 10m', 'Too many attempts. Account locked for 3h.'],
    ['no duration', 'Too many login attempts', 'Too many attempts. Please wait a few minutes.'],
    ['no message', undefined, 'Too many attempts. Please wait a few minutes.'],
  ])('%s', (_name, message, expected) => {
    expect(translateRateLimitMessage(message)).toBe(expected);
  });
});
