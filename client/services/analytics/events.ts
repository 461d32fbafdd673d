// The product-analytics events and the properties each one carries. Screens
// send them through `track` (./track), which checks the pair at compile time.

/** Ids travel as the server gave them. */
type Id = number | string;

export const AnalyticsEvents = {
  // Session and account
  USER_LOGGED_IN: 'user_logged_in',
  USER_SIGNED_UP: 'user_signed_up',
  USER_LOGGED_OUT: 'user_logged_out',
  LOGIN_FAILED: 'login_failed',
  SIGNUP_FAILED: 'signup_failed',
  PASSWORD_RESET_REQUESTED: 'password_reset_requested',
  PASSWORD_RESET_COMPLETED: 'password_reset_completed',
  EMAIL_VERIFIED: 'email_verified',
  EMAIL_VERIFICATION_FAILED: 'email_verification_failed',
  MFA_ENABLED: 'mfa_enabled',
  MFA_DISABLED: 'mfa_disabled',
  ONBOARDING_STEP_COMPLETED: 'onboarding_step_completed',
  ONBOARDING_COMPLETED: 'onboarding_completed',
  ONBOARDING_ABANDONED: 'onboarding_abandoned',
  PRIVACY_POLICY_VIEWED: 'privacy_policy_viewed',
  ANALYTICS_CONSENT_GIVEN: 'analytics_consent_given',
  LANGUAGE_CHANGED: 'language_changed',
  // Profile and settings
  PROFILE_EDITED: 'profile_edited',
  PROFILE_VIEWED: 'profile_viewed',
  THEME_CHANGED: 'theme_changed',
  INVITE_CODE_SHARED: 'invite_code_shared',
  SPORT_PROFILE_CREATED: 'sport_profile_created',
  CHANGELOG_VIEWED: 'changelog_viewed',
  // Academy
  ACADEMY_CREATED: 'academy_created',
  ACADEMY_JOINED: 'academy_joined',
  ACADEMY_SWITCHED: 'academy_switched',
  ACADEMY_SWITCHER_OPENED: 'academy_switcher_opened',
  ACADEMY_SETTINGS_UPDATED: 'academy_settings_updated',
  ACADEMY_JOIN_CODE_SHARED: 'academy_join_code_shared',
  OWNER_SETUP_COMPLETED: 'owner_setup_completed',
  OWNER_SETUP_ABANDONED: 'owner_setup_abandoned',
  OWNER_SECTION_OPENED: 'owner_section_opened',
  USER_CREATED_BY_OWNER: 'user_created_by_owner',
  USER_DELETED_BY_OWNER: 'user_deleted_by_owner',
  USER_ROLE_CHANGED: 'user_role_changed',
  TRANSFER_ACCOUNT_INITIATED: 'transfer_account_initiated',
  // Classes and attendance
  CLASS_VIEWED: 'class_viewed',
  CLASS_JOINED: 'class_joined',
  CLASS_UNJOINED: 'class_unjoined',
  CLASS_EDITED: 'class_edited',
  CLASS_CANCELLED: 'class_cancelled',
  CLASS_RESCHEDULED: 'class_rescheduled',
  RECURRENCE_RULE_CREATED: 'recurrence_rule_created',
  RECURRENCE_RULE_DELETED: 'recurrence_rule_deleted',
  ASSISTANT_ADDED: 'assistant_added',
  CLASS_ATTENDANCE_MARKED: 'class_attendance_marked',
  QR_ATTENDANCE_DISPLAYED: 'qr_attendance_displayed',
  QR_SCAN_INITIATED: 'qr_scan_initiated',
  ATTENDANCE_MARKED_VIA_QR: 'attendance_marked_via_qr',
  AGENDA_TAB_SWITCHED: 'agenda_tab_switched',
  HOME_VIEW_MODE_CHANGED: 'home_view_mode_changed',
  CALENDAR_DATE_SELECTED: 'calendar_date_selected',
  SUBSCRIPTION_FILTER_TOGGLED: 'subscription_filter_toggled',
  // Progression and content
  GRADUATION_AWARDED: 'graduation_awarded',
  GRADUATION_PATH_CREATED: 'graduation_path_created',
  GRADUATION_PATH_DELETED: 'graduation_path_deleted',
  STAGE_CREATED: 'stage_created',
  STAGE_DELETED: 'stage_deleted',
  MATERIAL_CREATED: 'material_created',
  MATERIAL_EDITED: 'material_edited',
  MATERIAL_DELETED: 'material_deleted',
  MATERIAL_VIEWED: 'material_viewed',
  MATERIAL_VIDEO_PLAYED: 'material_video_played',
  MATERIAL_LINKED_TO_CLASS: 'material_linked_to_class',
  MATERIAL_RATED: 'material_rated',
  TAG_CREATED: 'tag_created',
  TAG_DELETED: 'tag_deleted',
  // Competitions
  COMPETITION_VIEWED: 'competition_viewed',
  COMPETITION_CREATED: 'competition_created',
  COMPETITION_DELETED: 'competition_deleted',
  COMPETITION_ENROLLMENT_COMPLETED: 'competition_enrollment_completed',
  COMPETITION_FILTER_APPLIED: 'competition_filter_applied',
  COMPETITION_TAB_SWITCHED: 'competition_tab_switched',
  FIGHT_CREATED: 'fight_created',
  RANKING_FILTER_APPLIED: 'ranking_filter_applied',
  RANKING_PERIOD_CHANGED: 'ranking_period_changed',
  // Commerce
  CHECKOUT_COMPLETED: 'checkout_completed',
  PRODUCT_CREATED: 'product_created',
  PAYMENT_REPORT_EXPORTED: 'payment_report_exported',
  MERCH_PRODUCT_VIEWED: 'merch_product_viewed',
  // Community
  POST_CREATED: 'post_created',
  POST_DELETED: 'post_deleted',
  POST_PINNED: 'post_pinned',
  POLL_VOTED: 'poll_voted',
  FEED_TAB_SWITCHED: 'feed_tab_switched',
  // Administration
  ADMIN_SECTION_OPENED: 'admin_section_opened',
} as const;

export type AnalyticsEventName = (typeof AnalyticsEvents)[keyof typeof AnalyticsEvents];

/** `undefined`: the event carries no properties. */
export interface AnalyticsEventProperties {
  user_logged_in: { user_id: Id; role: string };
  user_signed_up: { user_id: Id; role: string };
  user_logged_out: undefined;
  login_failed: { error_type: string };
  signup_failed: { error_type: string; step: string | number };
  password_reset_requested: undefined;
  password_reset_completed: undefined;
  email_verified: undefined;
  email_verification_failed: { error_type: string };
  mfa_enabled: undefined;
  mfa_disabled: undefined;
  onboarding_step_completed: { step_number: number; step_name: string; path: string };
  onboarding_completed: { path: string; academy_created: boolean };
  onboarding_abandoned: { step_number: number; step_name: string };
  privacy_policy_viewed: undefined;
  analytics_consent_given: { accepted: boolean };
  language_changed: { language: string };

  profile_edited: { changed_fields: string[] };
  profile_viewed: { viewed_user_id: Id };
  theme_changed: { mode: string; variant: string };
  invite_code_shared: { academy_id: Id };
  sport_profile_created: { sport_id: Id };
  changelog_viewed: undefined;

  academy_created: { academy_id: Id; academy_name: string; size: string | number; sport_id: Id };
  academy_joined: { academy_id: Id; academy_name: string; join_code: string };
  academy_switched: { academy_id: Id; academy_name: string };
  academy_switcher_opened: undefined;
  academy_settings_updated: { changed_fields: string[] };
  academy_join_code_shared: { academy_id: Id };
  owner_setup_completed: { steps_completed: number | string[] };
  owner_setup_abandoned: { step_number: number };
  owner_section_opened: { section: string };
  user_created_by_owner: { role: string; is_managed: boolean };
  user_deleted_by_owner: { user_id: Id };
  user_role_changed: { user_id: Id; old_role: string; new_role: string };
  transfer_account_initiated: undefined;

  class_viewed: { class_id: Id; recurrence_rule_id: Id | null };
  class_joined: { class_id: Id; recurrence_rule_id: Id | null };
  class_unjoined: { class_id: Id };
  class_edited: { class_id: Id };
  class_cancelled: { class_id: Id };
  class_rescheduled: { class_id: Id };
  recurrence_rule_created: { frequency: string; days_of_week: string[]; sport_id: Id | null };
  recurrence_rule_deleted: { rule_id: Id };
  assistant_added: { class_id: Id };
  class_attendance_marked: { class_id: Id; present_count: number; absent_count: number };
  qr_attendance_displayed: { class_id: Id };
  qr_scan_initiated: undefined;
  attendance_marked_via_qr: { class_id: Id };
  agenda_tab_switched: { tab: string };
  home_view_mode_changed: { view_mode: string };
  calendar_date_selected: { date: string; view_mode: string };
  subscription_filter_toggled: { show_subscribed_only: boolean };

  graduation_awarded: { user_id: Id; new_grade: string; stripes: number };
  graduation_path_created: { path_name: string };
  graduation_path_deleted: { path_id: Id };
  stage_created: { stage_name: string };
  stage_deleted: { stage_id: Id };
  material_created: { material_type: string; has_video: boolean };
  material_edited: { material_id: Id };
  material_deleted: { material_id: Id };
  material_viewed: { material_id: Id; material_type: string };
  material_video_played: { material_id: Id };
  material_linked_to_class: { class_id: Id } & ({ material_id: Id } | { material_ids: Id[] });
  material_rated: { material_id: Id; class_id: Id | null; rating: number };
  tag_created: { tag_name: string };
  tag_deleted: { tag_id: Id };

  competition_viewed: { competition_id: Id; competition_name: string };
  competition_created: { name: string; is_gi: boolean; is_nogi: boolean };
  competition_deleted: { competition_id: Id };
  competition_enrollment_completed: {
    academy_id: Id;
    competition_id: Id;
    enrolled_count: number;
    removed_count: number;
    error_count: number;
  };
  competition_filter_applied: { filters: unknown; category: string | null; federations: Id[] };
  competition_tab_switched: { tab: string };
  fight_created: { competition_id: Id };
  ranking_filter_applied: { filter_count: number; has_age: boolean; has_gender: boolean; has_grade: boolean };
  ranking_period_changed: { period: string };

  checkout_completed: { amount: number; item_type: string };
  product_created: { product_name: string; price: number };
  payment_report_exported: { period: string };
  merch_product_viewed: { product_id: Id; product_name: string };

  post_created: { post_type: string; has_image: boolean };
  post_deleted: { post_id: Id };
  post_pinned: { post_id: Id; is_pinned: boolean };
  poll_voted: { post_id: Id };
  feed_tab_switched: { tab: string };

  admin_section_opened: { section: string };
}

/** The arguments `track` takes after the event name: its properties, or nothing. */
export type AnalyticsEventArgs<E extends AnalyticsEventName> = AnalyticsEventProperties[E] extends undefined
  ? []
  : [properties: AnalyticsEventProperties[E]];

// Compile-time guard: every catalogued name has a property entry, and no entry lacks a name.
type MustBeEmpty<T extends never> = T;
export type CatalogueHasNoGaps = MustBeEmpty<
  Exclude<AnalyticsEventName, keyof AnalyticsEventProperties> | Exclude<keyof AnalyticsEventProperties, AnalyticsEventName>
>;
