/** An answer older than this is asked again (180 days). */
export const CONSENT_MAX_AGE_MS = 15_552_000_000;

/**
 * What to do with the stored answer at start:
 * - `unanswered`: nothing stored, the prompt will ask;
 * - `ask-again`: the answer has no usable time or is older than 180 days, so it is dropped;
 * - `opt-in` / `opt-out`: the answer stands and the analytics client follows it.
 */
export type StoredConsentDecision = 'unanswered' | 'ask-again' | 'opt-in' | 'opt-out';

export function decideStoredConsent(
  hasConsented: boolean | null,
  consentedAt: string | null,
  now: number = Date.now(),
): StoredConsentDecision {
  if (hasConsented === null) return 'unanswered';
  const answeredAt = consentedAt ? Date.parse(consentedAt) : Number.NaN;
  if (Number.isNaN(answeredAt) || now - answeredAt > CONSENT_MAX_AGE_MS) return 'ask-again';
  return hasConsented ? 'opt-in' : 'opt-out';
}

export interface ConsentPromptInput {
  isHydrated: boolean;
  hasConsented: boolean | null;
  /** A session token is held. */
  hasToken: boolean;
  /** The route shown belongs to the signed-in application. */
  inAppGroup: boolean;
}

/** The prompt only asks inside the signed-in application, and only while no answer stands. */
export function shouldShowConsentPrompt({ isHydrated, hasConsented, hasToken, inAppGroup }: ConsentPromptInput): boolean {
  return isHydrated && hasToken && inAppGroup && hasConsented === null;
}

/** A screen file under app/ ("(app)/(tabs)/feed") belongs to the signed-in application. */
export function isAppGroupFile(file: string | undefined): boolean {
  return file !== undefined && file.split('/')[0] === '(app)';
}
