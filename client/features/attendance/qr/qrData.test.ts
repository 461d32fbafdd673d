import { extractTokenFromQRData } from './qrData';

const token43 = 'A'.repeat(20) + '_-' + 'b9'.repeat(10) + 'z';
const base = 'https://app.matwise.example';

describe('extractTokenFromQRData', () => {
  it.each([
    ['the web app check-in link', `${base}/validate-attendance?token=${token43}`, token43],
    ['a check-in link with a short token', `${base}/validate-attendance?token=abc`, 'abc'],
    ['another address with a token parameter', `http://10.0.0.2:8080/x?a=1&token=tok-1`, 'tok-1'],
    ['a bare token of 43 characters', token43, token43],
    ['a bare token of 44 characters', `${token43}x`, `${token43}x`],
    ['42 characters', token43.slice(1), null],
    ['45 characters', `${token43}xy`, null],
    ['43 characters with a forbidden one', `${token43.slice(1)}+`, null],
    ['an address without token', `${base}/join-academy?code=AB12`, null],
    ['empty text', '', null],
  ])('%s', (_case, text, expected) => {
    expect(extractTokenFromQRData(text, `${base}/`)).toBe(expected);
  });

  it('reads the link of the configured web app by default', () => {
    const link = `${window.location.origin}/validate-attendance?token=${token43}`;
    expect(extractTokenFromQRData(link)).toBe(token43);
  });
});
