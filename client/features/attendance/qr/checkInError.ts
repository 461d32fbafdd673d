// The server words its check-in refusals in the user's language; English and
// French ones carry these fragments, tried in this order (case matters: "Not
// found" at the start of a sentence would be a different wording).
const REFUSALS: readonly { fragments: readonly string[]; key: string }[] = [
  { fragments: ['not found', 'introuvable'], key: 'validate.errors.invalidToken' },
  { fragments: ['expired', 'expire'], key: 'validate.errors.expired' },
  { fragments: ['not enrolled', 'inscrit'], key: 'validate.errors.notEnrolled' },
  { fragments: ['already', 'deja'], key: 'validate.errors.alreadyValidated' },
  { fragments: ['window', 'fenetre', 'temps'], key: 'validate.errors.outsideWindow' },
  { fragments: ['canceled', 'annulee'], key: 'validate.errors.enrollmentCanceled' },
];

/** The `attendance` key of the text explaining a refused check-in, or null to show the server's message itself. */
export function checkInErrorKey(message: string | null | undefined): string | null {
  if (!message) return null;
  return REFUSALS.find(({ fragments }) => fragments.some((fragment) => message.includes(fragment)))?.key ?? null;
}
