// Build settings, read from VITE_… variables with defaults that work against a
// local server (`make run` listens on http://127.0.0.1:8080 and serves the
// client from the same address).

const LOCAL_SERVER = 'http://127.0.0.1:8080';

function setting(value: string | undefined): string {
  return (value ?? '').trim();
}

function withoutTrailingSlash(address: string): string {
  return address.replace(/\/+$/, '');
}

type PageLocation = Pick<Location, 'protocol' | 'origin'> | undefined;

function currentLocation(): PageLocation {
  return typeof window === 'undefined' ? undefined : window.location;
}

/**
 * The configured address, else the page's own origin when it was loaded over
 * http(s), else the local server. The desktop program serves the client from
 * its own scheme, whose origin cannot reach the API.
 */
export function resolveServerAddress(configured: string | undefined, page: PageLocation): string {
  const explicit = setting(configured);
  if (explicit) return withoutTrailingSlash(explicit);
  if (page && (page.protocol === 'http:' || page.protocol === 'https:')) return page.origin;
  return LOCAL_SERVER;
}

function webAppUrl(): string {
  return resolveServerAddress(import.meta.env.VITE_WEB_APP_URL, currentLocation());
}

function publicSiteUrl(): string {
  return withoutTrailingSlash(setting(import.meta.env.VITE_PUBLIC_SITE_URL) || webAppUrl());
}

export const Config = {
  version: '1.0.9.40',

  /** Read on every request, so a value changed at run time (tests, stubs) takes effect at once. */
  get apiBaseUrl(): string {
    return resolveServerAddress(import.meta.env.VITE_API_BASE_URL, currentLocation());
  },
  get webAppUrl(): string {
    return webAppUrl();
  },
  get publicSiteUrl(): string {
    return publicSiteUrl();
  },
  get downloadPageUrl(): string {
    return `${publicSiteUrl()}/get`;
  },

  stripePublishableKey: setting(import.meta.env.VITE_STRIPE_PUBLISHABLE_KEY),
  googlePlacesApiKey: setting(import.meta.env.VITE_GOOGLE_PLACES_API_KEY),
  /** Where a bare Instagram or Facebook handle typed in an academy form points. */
  instagramBaseUrl: withoutTrailingSlash(setting(import.meta.env.VITE_INSTAGRAM_BASE_URL) || 'https://www.instagram.com'),
  facebookBaseUrl: withoutTrailingSlash(setting(import.meta.env.VITE_FACEBOOK_BASE_URL) || 'https://www.facebook.com'),
  /** WhatsApp's click-to-chat address; the number goes in its `phone` parameter. */
  whatsappChatUrl: withoutTrailingSlash(setting(import.meta.env.VITE_WHATSAPP_CHAT_URL) || 'https://api.whatsapp.com/send'),
  /** Google Maps' web search; the address goes in its `query` parameter. */
  mapsSearchUrl: withoutTrailingSlash(setting(import.meta.env.VITE_MAPS_SEARCH_URL) || 'https://www.google.com/maps/search/'),

  /**
   * The video service's host names: its main site (the mobile site is "m." in
   * front), its short links, the pages the player embeds and the thumbnails.
   */
  videoHosts: {
    site: setting(import.meta.env.VITE_VIDEO_SITE_HOST) || 'youtube.com',
    short: setting(import.meta.env.VITE_VIDEO_SHORT_HOST) || 'youtu.be',
    embedUrl: withoutTrailingSlash(setting(import.meta.env.VITE_VIDEO_EMBED_URL) || 'https://www.youtube-nocookie.com'),
    thumbnailUrl: withoutTrailingSlash(setting(import.meta.env.VITE_VIDEO_THUMBNAIL_URL) || 'https://i.ytimg.com'),
  },

  posthogKey: setting(import.meta.env.VITE_POSTHOG_KEY),
  // PostHog's European region.
  posthogHost: setting(import.meta.env.VITE_POSTHOG_HOST) || 'https://eu.i.posthog.com',
  sentryDsn: setting(import.meta.env.VITE_SENTRY_DSN),

  updateManifestUrl: setting(import.meta.env.VITE_UPDATE_MANIFEST_URL),
  updatePublicKey: setting(import.meta.env.VITE_UPDATE_PUBLIC_KEY),
};

export type AppConfig = typeof Config;
