// The licence number rules of each federation, and the choices the licence
// screens make from the federation list and the user's licences.
import type { Federation } from '@/features/belts/types';
import type { FederationLicense } from './types';

export interface FederationValidationRule {
  identifierPattern?: RegExp;
  /** Message key shown when the number does not match the pattern. */
  identifierErrorKey?: string;
  identifierMaxLength: number;
  identifierKeyboard: 'number-pad' | 'default';
}

export const LICENSE_NUMBER_MAX = 128;

const DEFAULT_RULE: FederationValidationRule = { identifierMaxLength: LICENSE_NUMBER_MAX, identifierKeyboard: 'default' };

export const FEDERATION_VALIDATION_RULES: Record<string, FederationValidationRule> = {
  cfjjb: {
    identifierPattern: /^\d+$/,
    identifierErrorKey: 'federationLicenses:validation.cfjjbDigitsOnly',
    identifierMaxLength: LICENSE_NUMBER_MAX,
    identifierKeyboard: 'number-pad',
  },
};

export function getFederationValidationRule(slug: string | null | undefined): FederationValidationRule {
  return (slug && FEDERATION_VALIDATION_RULES[slug.toLowerCase()]) || DEFAULT_RULE;
}

/** Keys of the licence number's fault, none when it may be saved. */
export function licenseNumberError(value: string, rule: FederationValidationRule): string | null {
  if (value.length === 0) return 'federationLicenses:validation.required';
  if (value.length > rule.identifierMaxLength) return 'federationLicenses:validation.maxLength';
  if (rule.identifierPattern && !rule.identifierPattern.test(value))
    return rule.identifierErrorKey ?? 'federationLicenses:validation.required';
  return null;
}

/** What the form's input receives: never more characters than the rule allows. */
export function clampLicenseNumber(value: string, rule: FederationValidationRule): string {
  return value.length > rule.identifierMaxLength ? value.slice(0, rule.identifierMaxLength) : value;
}

/** The form may be sent: a number of 1 to 128 characters, and no save under way. */
export function canSubmitLicense(value: string, saving: boolean): boolean {
  return !saving && value.length >= 1 && value.length <= LICENSE_NUMBER_MAX;
}

/** The federation's name: from the federation list, else the licence's own, else its slug. */
export function licenseFederationName(license: Pick<FederationLicense, 'federationSlug' | 'federationName'>, federations: Federation[]): string {
  return federations.find((federation) => federation.slug === license.federationSlug)?.name || license.federationName || license.federationSlug;
}

/** The federations the user has no licence with yet, in the list's order. */
export function federationsWithoutLicense(federations: Federation[], licenses: Pick<FederationLicense, 'federationSlug'>[]): Federation[] {
  const held = new Set(licenses.map((license) => license.federationSlug));
  return federations.filter((federation) => !held.has(federation.slug));
}

/** What "Add a license" does: nothing left to add, straight to the one form, or a choice first. */
export type AddLicenseAction = { kind: 'hidden' } | { kind: 'form'; federation: Federation } | { kind: 'sheet'; federations: Federation[] };

export function addLicenseAction(federations: Federation[], licenses: Pick<FederationLicense, 'federationSlug'>[]): AddLicenseAction {
  const left = federationsWithoutLicense(federations, licenses);
  if (left.length === 0) return { kind: 'hidden' };
  if (left.length === 1) return { kind: 'form', federation: left[0] };
  return { kind: 'sheet', federations: left };
}

export interface LicenseFormParams {
  userId: number | null;
  federationSlug: string;
  federationName: string;
  licenseId: number | null;
  primaryIdentifier: string;
  expiresAt: string | null;
}

export function licenseFormHref(userId: number, federation: Pick<Federation, 'slug' | 'name'>, license?: FederationLicense): string {
  const values = new URLSearchParams({ userId: String(userId), federationSlug: federation.slug, federationName: federation.name });
  if (license) {
    values.set('licenseId', String(license.id));
    values.set('primaryIdentifier', license.primaryIdentifier);
    if (license.expiresAt) values.set('expiresAt', license.expiresAt);
  }
  return `/federation-license-form?${values}`;
}

const DAY = /^(\d{4})-(\d{2})-(\d{2})/;

export function readLicenseFormParams(params: URLSearchParams): LicenseFormParams {
  const userId = Number.parseInt(params.get('userId') ?? '', 10);
  const licenseId = Number.parseInt(params.get('licenseId') ?? '', 10);
  const expiresAt = DAY.exec(params.get('expiresAt') ?? '');
  return {
    userId: Number.isInteger(userId) && userId > 0 ? userId : null,
    federationSlug: params.get('federationSlug') ?? '',
    federationName: params.get('federationName') ?? '',
    licenseId: Number.isInteger(licenseId) && licenseId > 0 ? licenseId : null,
    primaryIdentifier: params.get('primaryIdentifier') ?? '',
    expiresAt: expiresAt ? `${expiresAt[1]}-${expiresAt[2]}-${expiresAt[3]}` : null,
  };
}

/** A calendar day ("YYYY-MM-DD") as the date picker's value: that day at local midnight. */
export function dayToPickerValue(day: string | null): string | null {
  const match = day ? DAY.exec(day) : null;
  return match ? new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3])).toISOString() : null;
}

/** The date picker's answer back to a calendar day, read in local time. */
export function pickerValueToDay(iso: string): string | null {
  const date = new Date(iso);
  if (Number.isNaN(date.getTime())) return null;
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** "07 Mar 2031" in the interface language; none for an unreadable date. */
export function formatExpiryDate(day: string | null, language: string): string | null {
  const match = day ? DAY.exec(day) : null;
  if (!match) return null;
  const date = new Date(Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3])));
  return date.toLocaleDateString(language, { day: '2-digit', month: 'short', year: 'numeric', timeZone: 'UTC' });
}
