import { mapApiUserToUser } from './types';

describe('mapApiUserToUser', () => {
  it('keeps every field, renames the condition text and reads the academy draft flag', () => {
    const user = mapApiUserToUser({
      id: 3,
      email: 'ana@example.com',
      condition: 'injured',
      condition_description: 'left knee',
      user_roles: [{ academy_id: 9, role: 'owner', status: 'validated' }],
      academy: { id: 9, owner_id: 3, name: 'Gracie Lyon', is_draft: true, join_code: 'LYON42', slug: 'gracie-lyon' },
    });

    expect(user).toMatchObject({
      id: 3,
      condition: 'injured',
      conditionDescription: 'left knee',
      user_roles: [{ academy_id: 9, role: 'owner', status: 'validated' }],
      academy: { id: 9, owner_id: 3, name: 'Gracie Lyon', draft: true, join_code: 'LYON42', slug: 'gracie-lyon' },
    });
    expect(user).not.toHaveProperty('condition_description');
  });

  it('leaves a missing academy and condition text alone', () => {
    const user = mapApiUserToUser({ id: 4, academy: null });
    expect(user.academy).toBeNull();
    expect(user).not.toHaveProperty('conditionDescription');
  });
});
