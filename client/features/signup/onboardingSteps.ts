/** The owner's onboarding, in order; the number is the step's place in analytics. */
export const ONBOARDING_STEPS = ['choice', 'welcome', 'account', 'academy', 'success'] as const;
export type OnboardingStep = (typeof ONBOARDING_STEPS)[number];

export function stepNumber(step: OnboardingStep): number {
  return ONBOARDING_STEPS.indexOf(step);
}

/** Where the screen opens: `?step=owner` skips the choice. */
export function initialStep(param: string | null): OnboardingStep {
  return param === 'owner' ? 'welcome' : 'choice';
}

/** The progress bar's four stages, shown from the account step on; the current one's index. */
export function progressIndex(step: OnboardingStep): number | null {
  return step === 'account' || step === 'academy' || step === 'success' ? stepNumber(step) : null;
}
