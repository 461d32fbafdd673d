export interface Countdown {
  expired: boolean;
  /** "m:ss" while time remains. */
  text: string;
}

/**
 * The time left until `expiresAt`. Seconds round up, so the code reads
 * expired exactly when its time is reached, never "0:00" before that.
 */
export function countdownOf(expiresAt: string, now: number): Countdown {
  const left = Date.parse(expiresAt) - now;
  if (!(left > 0)) return { expired: true, text: '' };
  const seconds = Math.ceil(left / 1000);
  return { expired: false, text: `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}` };
}
