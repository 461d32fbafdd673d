import type { Federation } from '@/features/belts/types';
import {
  addLicenseAction,
  clampLicenseNumber,
  dayToPickerValue,
  getFederationValidationRule,
  licenseFederationName,
  licenseFormHref,
  licenseNumberError,
  pickerValueToDay,
  readLicenseFormParams,
} from './licenseRules';
import { licenseAccess } from './permissions';

const federation = (slug: string, name = slug.toUpperCase()): Federation => ({ id: slug.length, slug, name });
const CFJJB = federation('cfjjb');
const IBJJF = federation('ibjjf');
const FFJDA = federation('ffjda');

describe('licence number rule', () => {
  it.each([
    { slug: 'cfjjb', value: '12345', error: null },
    { slug: 'CFJJB', value: '12a45', error: 'federationLicenses:validation.cfjjbDigitsOnly' },
    { slug: 'cfjjb', value: ' 123', error: 'federationLicenses:validation.cfjjbDigitsOnly' },
    { slug: 'cfjjb', value: '', error: 'federationLicenses:validation.required' },
    { slug: 'ibjjf', value: 'AB-12 x', error: null },
    { slug: 'ibjjf', value: 'x'.repeat(128), error: null },
    { slug: 'ibjjf', value: 'x'.repeat(129), error: 'federationLicenses:validation.maxLength' },
  ])('$slug "$value" → $error', ({ slug, value, error }) => {
    expect(licenseNumberError(value, getFederationValidationRule(slug))).toBe(error);
  });

  it('gives the number pad to CFJJB only, and cuts every number at 128 characters', () => {
    expect(getFederationValidationRule('cfjjb').identifierKeyboard).toBe('number-pad');
    expect(getFederationValidationRule('ibjjf').identifierKeyboard).toBe('default');
    expect(clampLicenseNumber('y'.repeat(129), getFederationValidationRule('ibjjf'))).toHaveLength(128);
  });
});

describe('adding a licence', () => {
  it('is hidden once every federation has one, goes straight to the one left, else offers the choice', () => {
    const all = [CFJJB, IBJJF, FFJDA];
    const held = (...slugs: string[]) => slugs.map((federationSlug) => ({ federationSlug }));
    expect(addLicenseAction(all, held('cfjjb', 'ibjjf', 'ffjda'))).toEqual({ kind: 'hidden' });
    expect(addLicenseAction(all, held('cfjjb', 'ffjda'))).toEqual({ kind: 'form', federation: IBJJF });
    expect(addLicenseAction(all, held('ibjjf'))).toEqual({ kind: 'sheet', federations: [CFJJB, FFJDA] });
    expect(addLicenseAction([], [])).toEqual({ kind: 'hidden' });
  });

  it('names the federation from the list, else the licence, else its slug', () => {
    expect(licenseFederationName({ federationSlug: 'cfjjb', federationName: 'Old name' }, [CFJJB])).toBe('CFJJB');
    expect(licenseFederationName({ federationSlug: 'uaejjf', federationName: 'UAEJJF' }, [CFJJB])).toBe('UAEJJF');
    expect(licenseFederationName({ federationSlug: 'uaejjf' }, [])).toBe('uaejjf');
  });

  it('carries an edited licence to its form intact, "&" and "+" included', () => {
    const href = licenseFormHref(4, IBJJF, { id: 9, federationSlug: 'ibjjf', primaryIdentifier: 'A&B+1 2', expiresAt: '2031-03-07', expired: false });
    expect(readLicenseFormParams(new URLSearchParams(href.split('?')[1]))).toEqual({
      userId: 4,
      federationSlug: 'ibjjf',
      federationName: 'IBJJF',
      licenseId: 9,
      primaryIdentifier: 'A&B+1 2',
      expiresAt: '2031-03-07',
    });
    expect(readLicenseFormParams(new URLSearchParams('userId=x&federationSlug=cfjjb'))).toMatchObject({ userId: null, licenseId: null, expiresAt: null });
  });

  it('keeps the expiry on its calendar day through the date picker', () => {
    expect(pickerValueToDay(dayToPickerValue('2031-01-31')!)).toBe('2031-01-31');
    expect(dayToPickerValue(null)).toBeNull();
  });
});

describe('who sees a user’s licences', () => {
  const viewer = (changes: Record<string, unknown>, activeAcademyId: number | null = 1) => ({
    user: { id: 1, user_roles: [{ academy_id: 1, role: 'Student', status: 'validated' }], ...changes } as never,
    activeAcademyId,
  });
  it.each([
    { who: 'the user himself', profile: viewer({}), userId: 1, allowed: true },
    { who: 'a plain member, for another user', profile: viewer({}), userId: 2, allowed: false },
    { who: 'a platform administrator', profile: viewer({ is_admin: true }, null), userId: 2, allowed: true },
    { who: 'a professor of the active academy', profile: viewer({ user_roles: [{ academy_id: 1, role: 'Professor', status: 'validated' }] }), userId: 2, allowed: true },
    { who: 'a professor with no active academy', profile: viewer({ user_roles: [{ academy_id: 1, role: 'Professor', status: 'validated' }] }, null), userId: 2, allowed: false },
    { who: 'nobody signed in', profile: { user: null, activeAcademyId: 1 }, userId: 2, allowed: false },
  ])('$who: $allowed', ({ profile, userId, allowed }) => {
    expect(licenseAccess(profile, userId)).toEqual({ canView: allowed, canEdit: allowed });
  });
});
