/// <reference types="vite/client" />

// Build settings. Every one is optional: Config supplies a local default.
interface ImportMetaEnv {
  /** Address of the HTTP API, without a trailing slash (e.g. https://api.example.org). */
  readonly VITE_API_BASE_URL?: string;
  /** Address of the web client, used in links and QR codes that other people open. */
  readonly VITE_WEB_APP_URL?: string;
  /** Address of the public web site (the download page lives under /get). */
  readonly VITE_PUBLIC_SITE_URL?: string;
  /** Stripe publishable key; empty selects the server's built-in sandbox provider. */
  readonly VITE_STRIPE_PUBLISHABLE_KEY?: string;
  /** Google Places key for address suggestions. */
  readonly VITE_GOOGLE_PLACES_API_KEY?: string;
  /** Video service: main site host (its mobile site is "m." + it) and short-link host. */
  readonly VITE_VIDEO_SITE_HOST?: string;
  readonly VITE_VIDEO_SHORT_HOST?: string;
  /** Video service: address of the embedded player pages and of the thumbnail images. */
  readonly VITE_VIDEO_EMBED_URL?: string;
  readonly VITE_VIDEO_THUMBNAIL_URL?: string;
  /** PostHog project key; empty keeps analytics switched off. */
  readonly VITE_POSTHOG_KEY?: string;
  readonly VITE_POSTHOG_HOST?: string;
  /** Sentry DSN; empty keeps error reports switched off. */
  readonly VITE_SENTRY_DSN?: string;
  /** HTTPS address of the signed update manifest; empty turns update checks off. */
  readonly VITE_UPDATE_MANIFEST_URL?: string;
  /** Minisign public key (Base64 of the key file) that update packages must be signed with. */
  readonly VITE_UPDATE_PUBLIC_KEY?: string;
}

interface ImportMeta {
  readonly env: ImportMetaEnv;
}
