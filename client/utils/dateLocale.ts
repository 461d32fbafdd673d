import { format, isValid, parseISO, type Locale } from 'date-fns';
import { fr } from 'date-fns/locale/fr';
import i18n from '@/lib/i18n';
import { getSystemLocales } from '@/utils/deviceLanguage';

// French date names are built in; the others are fetched on first use and
// French stands in until (or unless) they arrive.
const loaders: Record<string, () => Promise<Locale>> = {
  en: () => import('date-fns/locale/en-US').then((m) => m.enUS),
  es: () => import('date-fns/locale/es').then((m) => m.es),
  de: () => import('date-fns/locale/de').then((m) => m.de),
  it: () => import('date-fns/locale/it').then((m) => m.it),
  ja: () => import('date-fns/locale/ja').then((m) => m.ja),
  nl: () => import('date-fns/locale/nl').then((m) => m.nl),
  'pt-PT': () => import('date-fns/locale/pt').then((m) => m.pt),
  'pt-BR': () => import('date-fns/locale/pt-BR').then((m) => m.ptBR),
};

const loaded = new Map<string, Locale>([['fr', fr]]);
const pending = new Map<string, Promise<void>>();

export function preloadDateLocale(language: string): Promise<void> {
  if (loaded.has(language)) return Promise.resolve();
  const load = loaders[language];
  if (!load) return Promise.resolve();
  let promise = pending.get(language);
  if (!promise) {
    promise = load().then(
      (locale) => {
        loaded.set(language, locale);
      },
      () => {
        // A failed load keeps French for this language; a later call may retry.
        pending.delete(language);
      },
    );
    pending.set(language, promise);
  }
  return promise;
}

export function getDateFnsLocale(language: string): Locale {
  return loaded.get(language) ?? fr;
}

export function getDateLocale(): Locale {
  return getDateFnsLocale(i18n.language);
}

function toDate(value: Date | string | number | null | undefined): Date | null {
  if (value === null || value === undefined || value === '') return null;
  const date = typeof value === 'string' ? parseISO(value) : new Date(value);
  return isValid(date) ? date : null;
}

export function formatCompetitionDate(value: Date | string | number | null | undefined): string {
  const date = toDate(value);
  return date ? format(date, 'd MMM', { locale: getDateLocale() }) : '';
}

export function formatLocaleDateLong(date: Date | string | number, language: string): string {
  const value = toDate(date);
  return value ? format(value, 'EEEE d MMMM', { locale: getDateFnsLocale(language) }) : '';
}

function hasRegion(tag: string): boolean {
  try {
    return Boolean(new Intl.Locale(tag.replace(/_/g, '-')).region);
  } catch {
    return false;
  }
}

export function getSystemLocaleTag(locales: readonly string[] = getSystemLocales()): string {
  return locales.find(hasRegion) ?? locales[0] ?? 'fr-FR';
}

export function getSystemLocaleString(locales?: readonly string[]): string {
  return getSystemLocaleTag(locales).replace(/_/g, '-');
}

// Clock and full date-times follow the system's regional settings, not the
// interface language: a French interface on an English system shows "3:05 PM".
function systemFormat(date: Date | string | number, options: Intl.DateTimeFormatOptions): string {
  const value = toDate(date);
  if (!value) return '';
  try {
    return new Intl.DateTimeFormat(getSystemLocaleString(), options).format(value);
  } catch {
    return new Intl.DateTimeFormat('fr-FR', options).format(value);
  }
}

export function formatLocaleDatetime(date: Date | string | number): string {
  return systemFormat(date, { day: 'numeric', month: 'short', year: 'numeric', hour: 'numeric', minute: '2-digit' });
}

export function formatLocaleTime(date: Date | string | number): string {
  return systemFormat(date, { hour: 'numeric', minute: '2-digit' });
}

export function formatLocaleTimeRange(start: Date | string | number, end: Date | string | number): string {
  return `${formatLocaleTime(start)} - ${formatLocaleTime(end)}`;
}
