import { describe, expect, it } from 'vitest';
import { profileEditBody, validateProfileEdit, type ProfileEditValues } from './profileEditRules';

const TODAY = new Date(2026, 4, 20, 10, 0);

const valid: ProfileEditValues = {
  firstName: 'Ana',
  lastName: 'Lima',
  phoneNumber: '',
  birthday: '',
  country: '',
  gender: '',
  beltColor: 'blue',
  weightCategory: '',
};

describe('validateProfileEdit', () => {
  it.each<[string, Partial<ProfileEditValues>, Record<string, string>]>([
    ['an empty birthday', { birthday: '' }, {}],
    ['blank names', { firstName: '  ', lastName: '' }, { firstName: 'editProfile.errors.firstNameRequired', lastName: 'editProfile.errors.lastNameRequired' }],
    ['a birthday one year ago', { birthday: new Date(2025, 4, 20).toISOString() }, { birthday: 'editProfile.errors.tooYoung' }],
    ['a birthday a day short of two years', { birthday: new Date(2024, 4, 21).toISOString() }, { birthday: 'editProfile.errors.tooYoung' }],
    ['a birthday exactly two years ago, late in the day', { birthday: new Date(2024, 4, 20, 22, 0).toISOString() }, {}],
    ['an unreadable birthday', { birthday: 'soon' }, { birthday: 'editProfile.errors.tooYoung' }],
  ])('%s', (_case, change, expected) => {
    expect(validateProfileEdit({ ...valid, ...change }, TODAY)).toEqual(expected);
  });
});

describe('profileEditBody', () => {
  it('sends every field, trimmed, with blanks as null and the belt as it was', () => {
    expect(profileEditBody({ ...valid, firstName: ' Ana ', country: ' ', weightCategory: 'leve' })).toEqual({
      firstName: 'Ana',
      lastName: 'Lima',
      phoneNumber: null,
      birthday: null,
      country: null,
      gender: null,
      beltColor: 'blue',
      weightCategory: 'leve',
    });
  });
});
