import { countdownOf } from './countdown';

describe('countdownOf', () => {
  const expiresAt = '2026-03-01T10:10:00.000Z';
  const at = (secondsLeft: number) => Date.parse(expiresAt) - secondsLeft * 1000;

  it.each([
    [600, '10:00'],
    [59, '0:59'],
    [61, '1:01'],
    [0.2, '0:01'],
    [1799.5, '30:00'],
  ])('%s s left reads %s', (secondsLeft, text) => {
    expect(countdownOf(expiresAt, at(secondsLeft))).toEqual({ expired: false, text });
  });

  it.each([0, -1, -3600])('%s s left is expired', (secondsLeft) => {
    expect(countdownOf(expiresAt, at(secondsLeft)).expired).toBe(true);
  });

  it('treats an unreadable expiry as expired', () => {
    expect(countdownOf('soon', Date.now()).expired).toBe(true);
  });
});
