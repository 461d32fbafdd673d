// Every key the client keeps in the page's local storage. Stores are saved as
// JSON text under their key; the plain values (theme, flags, times) as text.
// A key changed here orphans what users already have stored under the old one.

export const StorageKeys = {
  /** Session tokens, expiry and the signing-out flag. */
  auth: 'matwise-auth-storage',
  /** Signed-in user, active academy, academy cache and per-academy theme variants. */
  profile: 'matwise-profile-storage',
  /** Language preference ("system" or a language code). */
  language: 'matwise-language-storage',
  /** Whether anyone has signed in on this machine before. */
  onboarding: 'matwise-onboarding-storage',
  /** The analytics answer and when it was given. */
  analyticsConsent: 'matwise-analytics-consent',
  /** The chosen server environment (read back as production). */
  environment: 'matwise-environment-storage',
  /** Class item design, home view mode and the subscribed-classes filter. */
  design: 'design-storage',
  /** Unread-feed markers. */
  feedBadge: 'feed-badge-store',
  /** Ranking filters. */
  rankingFilters: 'matwise-ranking-filters-storage',
  /** Sports, federations and grades per sport and language. */
  referenceData: 'matwise-reference-data',
  /** Owner set-up markers per academy. */
  ownerOnboarding: 'matwise-owner-onboarding',
  /** Dismissed material-rating prompts. */
  ratingPrompts: 'matwise-rating-prompts',
  /** Owner product list filters. */
  ownerProductsFilters: 'matwise-owner-products-filters',
  /** Theme mode: "light", "dark" or "system". */
  themeMode: '@app_theme_mode',
  /** Global theme variant key. */
  themeVariant: '@app_theme_variant',
  /** This installation's push token (none on the desktop). */
  pushToken: '@matwise:push_token',
  /** When verification e-mails were sent, to space out re-sends. */
  emailVerification: '@email_verification_data',
  /** Time of the last service configuration check, ISO text. */
  lastConfigCheck: '@matwise_mobile:last_config_check',
  /** A link opened before sign-in, followed once signed in. */
  pendingDeepLink: '@matwise_mobile:pending_deeplink',
  /** When the notification prompt was declined, ISO text. */
  notificationPromptDeclinedAt: '@matwise:notification_prompt_declined_at',
  /** The owner's attention threshold. */
  attentionThreshold: 'attention_threshold',
  /** Side navigation collapsed: "true" or "false". */
  sidebarCollapsed: 'sidebar_collapsed',
} as const;

export type StorageKeyName = keyof typeof StorageKeys;
export type StorageKey = (typeof StorageKeys)[StorageKeyName];

// Keys kept in the tab's session storage: they live across the reloads of one
// tab (a restart at a path is one) and go with the tab.
export const SessionStorageKeys = {
  /** A notice to show once after the restart that follows it ("sessionExpired"). */
  sessionNotice: 'matwise-session-notice',
} as const;
