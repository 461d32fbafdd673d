import { beforeAll, describe, expect, it } from 'vitest';
import i18n from '@/lib/i18n';
import { preloadDateLocale } from '@/utils/dateLocale';
import {
  formatOccurrenceDate,
  formatRecurrencePattern,
  formatRecurrenceSummary,
  formatShortRecurrence,
  formatTimeRange,
  type FormatContext,
} from './format';
import type { RecurrenceRule } from './types';

const contexts: Record<'fr' | 'en', FormatContext> = {} as never;

beforeAll(async () => {
  await i18n.loadLanguages(['en']);
  await Promise.all([i18n.loadNamespaces(['common', 'classes']), preloadDateLocale('en')]);
  for (const language of ['fr', 'en'] as const) {
    contexts[language] = { t: i18n.getFixedT(language), language, timeZone: 'Europe/Paris' };
  }
});

type Rule = Partial<RecurrenceRule>;
const weekly = (by_day: RecurrenceRule['by_day'], interval = 1): Rule => ({ frequency: 'weekly', interval, by_day });

describe('the pattern of a rule', () => {
  it.each<{ rule: Rule; fr: string; en: string }>([
    { rule: { frequency: 'daily', interval: 1 }, fr: 'Tous les jours', en: 'Every day' },
    { rule: { frequency: 'daily', interval: 3 }, fr: 'Tous les 3 jours', en: 'Every 3 days' },
    { rule: weekly([]), fr: 'Toutes les semaines', en: 'Every week' },
    { rule: weekly(['MO']), fr: 'Toutes les semaines le lundi', en: 'Every week on Monday' },
    { rule: weekly(['MO', 'WE'], 2), fr: 'Toutes les 2 semaines les lundi et mercredi', en: 'Every 2 weeks on Monday and Wednesday' },
    {
      rule: weekly('["MO","WE","FR"]'),
      fr: 'Toutes les semaines les lundi, mercredi et vendredi',
      en: 'Every week on Monday, Wednesday and Friday',
    },
    { rule: weekly('not json'), fr: 'Toutes les semaines', en: 'Every week' },
    { rule: { frequency: 'Monthly', interval: 1 }, fr: 'Tous les mois', en: 'Every month' },
    { rule: { frequency: 'monthly', interval: 6 }, fr: 'Tous les 6 mois', en: 'Every 6 months' },
    { rule: { frequency: 'yearly', interval: 1 }, fr: 'Toutes les années', en: 'Every year' },
    { rule: { frequency: 'yearly', interval: 2 }, fr: 'Toutes les 2 années', en: 'Every 2 years' },
  ])('$en', ({ rule, fr, en }) => {
    expect(formatRecurrencePattern(rule as RecurrenceRule, contexts.fr)).toBe(fr);
    expect(formatRecurrencePattern(rule as RecurrenceRule, contexts.en)).toBe(en);
  });
});

describe('the summary and the short form', () => {
  it.each<{ name: string; rule: Rule; fr: string; en: string }>([
    {
      name: 'weekly days, duration and last day',
      rule: { ...weekly(['MO', 'WE']), duration_min: 90, until: '2026-06-30' },
      fr: 'Lun, Mer • 90 min • Jusqu\'au 30/06/2026',
      en: 'Mon, Wed • 90 min • Until 06/30/2026',
    },
    {
      name: 'a number of classes',
      rule: { ...weekly('["TU"]'), duration_min: 60, count: 12 },
      fr: 'Mar • 60 min • 12 cours',
      en: 'Tue • 60 min • 12 classes',
    },
    { name: 'one class', rule: { frequency: 'daily', interval: 1, duration_min: 45, count: 1 }, fr: '45 min • 1 cours', en: '45 min • 1 class' },
    {
      name: 'a last day given as an instant is read on the academy calendar',
      rule: { frequency: 'daily', interval: 1, until: '2026-06-30T22:30:00Z' },
      fr: 'Jusqu\'au 01/07/2026',
      en: 'Until 07/01/2026',
    },
  ])('$name', ({ rule, fr, en }) => {
    expect(formatRecurrenceSummary(rule as RecurrenceRule, contexts.fr)).toBe(fr);
    expect(formatRecurrenceSummary(rule as RecurrenceRule, contexts.en)).toBe(en);
  });

  it.each<{ rule: Rule; fr: string; en: string }>([
    { rule: weekly(['MO', 'TH']), fr: 'Lun, Jeu', en: 'Mon, Thu' },
    { rule: { frequency: 'daily', interval: 1 }, fr: 'Quotidien', en: 'Daily' },
    { rule: { frequency: 'daily', interval: 2 }, fr: 'Tous les 2 j', en: 'Every 2d' },
    { rule: { frequency: 'monthly', interval: 1 }, fr: 'Mensuel', en: 'Monthly' },
    { rule: { frequency: 'monthly', interval: 3 }, fr: 'Tous les 3 mois', en: 'Every 3 mo' },
    { rule: { frequency: 'yearly', interval: 1 }, fr: 'Annuel', en: 'Yearly' },
    { rule: { frequency: 'yearly', interval: 2 }, fr: 'Tous les 2 ans', en: 'Every 2 yr' },
  ])('short: $en', ({ rule, fr, en }) => {
    expect(formatShortRecurrence(rule as RecurrenceRule, contexts.fr)).toBe(fr);
    expect(formatShortRecurrence(rule as RecurrenceRule, contexts.en)).toBe(en);
  });
});

describe('times and dates on the academy clock', () => {
  it('gives the range at the wall-clock time of the academy, in the system clock style', () => {
    const summer = '2026-07-06T17:00:00Z'; // 19:00 in Paris
    expect(formatTimeRange(summer, 90, 'Europe/Paris', 'fr-FR')).toBe('19:00 - 20:30');
    expect(formatTimeRange(summer, undefined, 'America/New_York', 'fr-FR')).toBe('13:00 - 14:30');
    expect(formatTimeRange(summer, 60, 'Europe/Paris', 'en-US')).toMatch(/^7:00\sPM - 8:00\sPM$/u);
    expect(formatTimeRange('soon', 60, 'Europe/Paris', 'fr-FR')).toBe('');
  });

  it('names the local day of a session in the interface language', () => {
    const lateInParis = '2026-06-14T22:30:00Z'; // Monday 15 June, 00:30 in Paris
    expect(formatOccurrenceDate(lateInParis, contexts.fr)).toBe('lundi 15 juin 2026');
    expect(formatOccurrenceDate(lateInParis, contexts.en)).toBe('Monday 15 June 2026');
    expect(formatOccurrenceDate(lateInParis, { language: 'en', timeZone: 'America/New_York' })).toBe('Sunday 14 June 2026');
  });
});
