// The interface languages, in the order of the supported list; French is the
// default, and its first-screen tables are bundled with the first screen.
export const SUPPORTED_LANGUAGES = ['fr', 'en', 'es', 'de', 'it', 'ja', 'nl', 'pt-PT', 'pt-BR'] as const;

export type Language = (typeof SUPPORTED_LANGUAGES)[number];

export const DEFAULT_LANGUAGE: Language = 'fr';

// Resource tables, one per namespace; `common` is the default namespace.
export const NAMESPACES = [
  'common',
  'auth',
  'validation',
  'academy',
  'profile',
  'classes',
  'feed',
  'owner',
  'admin',
  'materials',
  'payments',
  'navigation',
  'errors',
  'stats',
  'stages',
  'onboarding',
  'merchandising',
  'commandPalette',
  'federationLicenses',
  'members',
  'graduations',
  'attendance',
  'agenda',
  'ratings',
  'athletes',
] as const;

export type Namespace = (typeof NAMESPACES)[number];

export function isSupportedLanguage(code: string): code is Language {
  return (SUPPORTED_LANGUAGES as readonly string[]).includes(code);
}
