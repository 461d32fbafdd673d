import { accountBody, managedMemberBody, validateUserForm, type UserFormValues } from './userFormRules';

const values = (changes: Partial<UserFormValues> = {}): UserFormValues => ({
  firstName: 'Ana',
  lastName: 'Lima',
  email: '',
  password: '',
  phoneNumber: '',
  birthday: '',
  country: '',
  gender: '',
  weightCategory: '',
  beltColor: '',
  role: 'Student',
  academyId: '',
  ...changes,
});

const TODAY = new Date(2026, 11, 15);

describe('validateUserForm', () => {
  it.each<[string, Partial<UserFormValues>, { managed: boolean; creating: boolean }, Record<string, string>]>([
    ['a managed member needs only names', {}, { managed: true, creating: true }, {}],
    ['names are required', { firstName: ' ', lastName: '' }, { managed: true, creating: true }, { firstName: 'form.errors.firstNameRequired', lastName: 'form.errors.lastNameRequired' }],
    ['a new account needs a password', {}, { managed: false, creating: true }, { password: 'form.errors.passwordRequired' }],
    ['the first broken password rule is named', { password: 'judo2024' }, { managed: false, creating: true }, { password: 'form.errors.password.uppercase' }],
    ['an update keeps the password', { password: '' }, { managed: false, creating: false }, {}],
    ['a given e-mail must be an address', { email: 'ana@home', password: 'Judo2024!' }, { managed: false, creating: true }, { email: 'form.errors.emailInvalid' }],
    ['two years old today is old enough', { birthday: '2024-12-15' }, { managed: true, creating: true }, {}],
    ['younger than two is refused', { birthday: '2024-12-16' }, { managed: true, creating: true }, { birthday: 'form.errors.tooYoung' }],
  ])('%s', (_name, changes, mode, expected) => {
    expect(validateUserForm(values(changes), { ...mode, today: TODAY })).toEqual(expected);
  });
});

describe('form bodies', () => {
  it('leaves empty values out of the managed body', () => {
    expect(managedMemberBody(values({ gender: 'female' }))).toEqual({ firstName: 'Ana', lastName: 'Lima', gender: 'female', activeMembership: true });
  });

  it('spells lastname as the sign-up reads it and leaves an empty password out', () => {
    const body = accountBody(values({ academyId: '9' }));
    expect(body).toMatchObject({ firstName: 'Ana', lastname: 'Lima', academy_id: 9 });
    expect(body).not.toHaveProperty('password');
    expect(body).not.toHaveProperty('lastName');
  });
});
