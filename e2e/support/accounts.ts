import { expect, type APIRequestContext } from '@playwright/test';

export interface Account {
  email: string;
  password: string;
}

/** A fresh student account through the real sign-up, with an address no other test uses. */
export async function signUp(
  request: APIRequestContext,
  name: string,
  profile: { firstName?: string; lastname?: string; phoneNumber?: string } = {},
): Promise<Account> {
  const account = { email: `${name}-${Date.now()}@e2e.example`, password: 'tatami-Rolls-42' };
  const answer = await request.post('/api/auth/signup', {
    data: {
      email: account.email,
      password: account.password,
      firstName: profile.firstName ?? 'Ana',
      lastname: profile.lastname ?? 'Tester',
      birthday: '1994-05-12',
      gender: 'female',
      beltColor: 'Blue',
      weightCategory: '',
      phoneNumber: profile.phoneNumber ?? '',
      category: 'student',
    },
  });
  expect(answer.status(), await answer.text()).toBe(201);
  return account;
}
