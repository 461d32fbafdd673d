import { Config, resolveServerAddress } from './Config';

describe('resolveServerAddress', () => {
  it.each([
    ['the setting wins, without its trailing slash', 'https://api.example.org/', { protocol: 'https:', origin: 'https://app.example.org' }, 'https://api.example.org'],
    ['a page served over http uses its own origin', undefined, { protocol: 'http:', origin: 'http://localhost:5173' }, 'http://localhost:5173'],
    ['a blank setting counts as none', '  ', { protocol: 'https:', origin: 'https://app.example.org' }, 'https://app.example.org'],
    ['the desktop scheme falls back to the local server', undefined, { protocol: 'matwise:', origin: 'null' }, 'http://127.0.0.1:8080'],
    ['no page at all falls back to the local server', undefined, undefined, 'http://127.0.0.1:8080'],
  ])('%s', (_name, configured, page, expected) => {
    expect(resolveServerAddress(configured, page)).toBe(expected);
  });
});

it('reads the API address on every use', () => {
  vi.stubEnv('VITE_API_BASE_URL', 'https://one.example.org');
  expect(Config.apiBaseUrl).toBe('https://one.example.org');
  vi.stubEnv('VITE_API_BASE_URL', 'https://two.example.org');
  expect(Config.apiBaseUrl).toBe('https://two.example.org');
  vi.unstubAllEnvs();
});
