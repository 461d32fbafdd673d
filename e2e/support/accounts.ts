import { expect, type APIRequestContext } from '@playwright/test';

let visitor = 0;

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
  // Each account signs up from its own address, or the suite would hit the
  // per-address sign-up limit that the server rightly applies.
  visitor += 1;
  const headers = { 'X-Forwarded-For': `198.51.100.${(visitor % 250) + 1}` };
  const answer = await request.post('/api/auth/signup', {
    headers,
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
