import { ApiError } from '@/services/apiClient';
import { forgotPasswordPath, isValidEmail, loginErrorType } from './loginRules';

describe('loginErrorType', () => {
  it.each([
    { name: 'a 401 answer, whatever the text', text: 'Incorrect email or password', cause: new ApiError('x', 401), type: 'invalid_credentials' },
    {
      name: 'no answer at all',
      text: 'Impossible de se connecter. Vérifiez votre connexion internet.',
      cause: new ApiError('Network Error', 500, { isNetworkError: true }),
      type: 'network_error',
    },
    { name: 'a text naming invalid credentials', text: 'Invalid credentials', cause: undefined, type: 'invalid_credentials' },
    { name: 'a text naming unauthorized', text: 'UNAUTHORIZED', cause: undefined, type: 'invalid_credentials' },
    { name: 'a text naming a timeout', text: 'Request Timeout', cause: undefined, type: 'network_error' },
    { name: 'a failed fetch', text: 'Failed to fetch', cause: undefined, type: 'network_error' },
    { name: 'a 500 answer with an unrelated text', text: 'Server exploded', cause: new ApiError('x', 500), type: 'unknown' },
  ])('$name gives $type', ({ text, cause, type }) => {
    expect(loginErrorType(text, cause)).toBe(type);
  });
});

describe('sign-in form rules', () => {
  it.each([
    { email: ' ana@example.com ', valid: true },
    { email: 'ana@example', valid: false },
    { email: 'ana example@x.io', valid: false },
    { email: '', valid: false },
  ])('"$email" valid: $valid', ({ email, valid }) => {
    expect(isValidEmail(email)).toBe(valid);
  });

  it.each([
    { email: '', path: '/forgot-password' },
    { email: '  ', path: '/forgot-password' },
    { email: ' ana+bjj@example.com', path: '/forgot-password?email=ana%2Bbjj%40example.com' },
  ])('forgot-password link for "$email" is $path', ({ email, path }) => {
    expect(forgotPasswordPath(email)).toBe(path);
  });
});
