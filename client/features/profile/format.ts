// How the profile screens write names, figures and durations.

/** "Marie D." from both names; whichever is given alone; else empty. */
export function formatDisplayName(first: string | null | undefined, last: string | null | undefined): string {
  const f = (first ?? '').trim();
  const l = (last ?? '').trim();
  if (f && l) return `${f} ${l.charAt(0).toUpperCase()}.`;
  return f || l;
}

const round2 = (n: number) => Math.round(n * 100) / 100;

/** Two decimals at most, without trailing zeros: 2.456 → "2.46", 3 → "3". */
export function formatStatNumber(n: number): string {
  return String(round2(n));
}

function fromMinutes(total: number): string {
  const whole = Math.max(0, Math.round(total));
  const hours = Math.floor(whole / 60);
  const minutes = whole % 60;
  return minutes === 0 ? `${hours}h` : `${hours}h${String(minutes).padStart(2, '0')}`;
}

/** Hours as "1h30", "2h". */
export function formatHoursSimple(hours: number): string {
  return fromMinutes(round2(hours) * 60);
}

/** From the minutes when known, else from the hours, else "0h". */
export function formatHoursFromMinutesOrHours(hours?: number | null, minutes?: number | null): string {
  if (typeof minutes === 'number' && Number.isFinite(minutes)) return fromMinutes(minutes);
  if (typeof hours === 'number' && Number.isFinite(hours)) return formatHoursSimple(hours);
  return '0h';
}

/**
 * The number WhatsApp is given: digits only; a ten-digit national number
 * beginning with 0 takes the French country code in place of its 0.
 */
export function whatsappNumber(phone: string): string {
  const digits = phone.replace(/\D/g, '');
  return digits.length === 10 && digits.startsWith('0') ? `33${digits.slice(1)}` : digits;
}
