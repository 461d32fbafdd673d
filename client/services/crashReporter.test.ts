import * as Sentry from '@sentry/react';
import type { ErrorEvent } from '@sentry/react';
import {
  crashReporterOptions,
  initCrashReporter,
  reportFontLoadFailure,
  scrubBreadcrumb,
  scrubEvent,
  scrubText,
} from './crashReporter';

vi.mock('@sentry/react', async (importOriginal) => ({
  ...(await importOriginal<typeof import('@sentry/react')>()),
  init: vi.fn(),
  captureMessage: vi.fn(),
}));

const ACCESS = 'eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI0MiJ9.c2lnbmF0dXJl';

function sampleEvent(): ErrorEvent {
  return {
    type: undefined,
    message: `Request failed with Authorization: Bearer ${ACCESS}`,
    request: {
      url: 'https://app.matwise.test/reset-password?email=ana%40example.com&token=r3s3t',
      query_string: 'email=ana%40example.com&token=r3s3t',
      headers: { Authorization: `Bearer ${ACCESS}`, 'Accept-Language': 'fr' },
    },
    user: { id: '42', email: 'ana@example.com', ip_address: '{{auto}}' },
    extra: {
      body: { email: 'ana@example.com', password: 'hunter22', code: '123456', backup_codes: ['11112222'] },
      refreshToken: 'refresh-secret',
      link: 'https://app.matwise.test/validate-attendance?token=qr-secret',
      api: 'https://api.matwise.test/api/classes?lang=fr&access_token=abc',
    },
    breadcrumbs: [
      { category: 'navigation', data: { from: '/login', to: '/join-academy?code=JOIN42' } },
      { category: 'fetch', data: { url: 'https://api.matwise.test/api/auth/mfa/verify', method: 'POST' } },
    ],
  };
}

describe('scrubEvent', () => {
  it('removes tokens, codes, passwords and link queries while keeping what helps debugging', () => {
    const scrubbed = scrubEvent(sampleEvent());
    const text = JSON.stringify(scrubbed);

    for (const secret of [ACCESS, 'r3s3t', 'hunter22', '123456', '11112222', 'refresh-secret', 'qr-secret', 'JOIN42', '=abc']) {
      expect(text).not.toContain(secret);
    }
    expect(scrubbed.request?.url).toBe('https://app.matwise.test/reset-password');
    expect(scrubbed.request?.query_string).toBeUndefined();
    expect(scrubbed.request?.headers).toEqual({ Authorization: '[Filtered]', 'Accept-Language': 'fr' });
    expect(scrubbed.extra?.link).toBe('https://app.matwise.test/validate-attendance');
    expect(scrubbed.extra?.api).toBe('https://api.matwise.test/api/classes?lang=fr&access_token=[Filtered]');
    expect(scrubbed.message).toBe('Request failed with Authorization: Bearer [Filtered]');
    // Default personal data stays: the reports are meant to name the user.
    expect(scrubbed.user).toEqual({ id: '42', email: 'ana@example.com', ip_address: '{{auto}}' });
    expect(scrubbed.breadcrumbs?.[1].data).toEqual({ url: 'https://api.matwise.test/api/auth/mfa/verify', method: 'POST' });
  });

  it('keeps the query of an ordinary page but filters secret parameters in it', () => {
    const event: ErrorEvent = {
      type: undefined,
      request: { url: 'https://app.matwise.test/owner/users?search=ana&token=t0k', query_string: [['search', 'ana'], ['token', 't0k']] },
    };
    expect(scrubEvent(event).request).toEqual({
      url: 'https://app.matwise.test/owner/users?search=ana&token=[Filtered]',
      query_string: [['search', 'ana'], ['token', '[Filtered]']],
    });
  });
});

describe('scrubText', () => {
  it.each([
    { name: 'e-mail verification link', text: 'open /verify-email?id=3&token=abc', expected: 'open /verify-email' },
    { name: 'e-mail change link', text: 'matwise://confirm-email-update?token=abc', expected: 'matwise://confirm-email-update' },
    { name: 'QR invitation link', text: 'https://a.test/join-academy?code=XY12', expected: 'https://a.test/join-academy' },
    { name: 'a bare signed token', text: `token ${ACCESS} expired`, expected: 'token [Filtered] expired' },
    { name: 'text without secrets', text: 'Cannot read properties of undefined', expected: 'Cannot read properties of undefined' },
  ])('$name', ({ text, expected }) => {
    expect(scrubText(text)).toBe(expected);
  });
});

describe('crashReporterOptions', () => {
  it('is enabled only with an address and scrubs through its hooks', () => {
    expect(crashReporterOptions('')).toMatchObject({ enabled: false, dsn: undefined });
    const options = crashReporterOptions('https://key@o1.ingest.sentry.io/1');
    expect(options).toMatchObject({ enabled: true, sampleRate: 1, release: 'Matwise@1.0.9' });
    expect(options.tracesSampleRate).toBeUndefined();

    const sent = options.beforeSend?.(sampleEvent(), {}) as ErrorEvent;
    expect(JSON.stringify(sent)).not.toContain('hunter22');
    const crumb = options.beforeBreadcrumb?.({ category: 'navigation', data: { to: '/reset-password?token=abc' } });
    expect(crumb?.data).toEqual({ to: '/reset-password' });
    expect(scrubBreadcrumb({ message: 'ok' })).toEqual({ message: 'ok' });
  });

  it('leaves automatic session tracking out of the default integrations', () => {
    const integrations = crashReporterOptions('https://key@o1.ingest.sentry.io/1').integrations as (
      defaults: { name: string }[],
    ) => { name: string }[];
    expect(integrations([{ name: 'BrowserSession' }, { name: 'GlobalHandlers' }]).map((i) => i.name)).toEqual(['GlobalHandlers']);
  });
});

describe('crash reporter set-up', () => {
  it('starts once, switched off without an address, and reports a font failure as a warning', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(initCrashReporter('')).toBe(true);
    expect(initCrashReporter('https://key@o1.ingest.sentry.io/1')).toBe(false);
    expect(Sentry.init).toHaveBeenCalledTimes(1);
    expect(vi.mocked(Sentry.init).mock.calls[0][0]).toMatchObject({ enabled: false });

    reportFontLoadFailure('NetworkError: SpaceMono');
    expect(Sentry.captureMessage).toHaveBeenCalledWith('Font loading failed on web', {
      level: 'warning',
      extra: { error: 'NetworkError: SpaceMono' },
    });
  });
});
