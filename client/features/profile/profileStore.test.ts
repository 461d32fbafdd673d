import type { User } from '@/features/users/types';
import { recordAcademyThemeVariant } from '@/hooks/theme/academyThemeVariant';
import { useProfileStore } from '@/stores/profileStore';

const entry = (academy_id: number, role = 'student', createdAt = '2026-01-01T00:00:00Z') => ({
  academy_id,
  role,
  status: 'validated',
  createdAt,
});

const user = (fields: Partial<User>): User =>
  ({ id: 7, email: 'ana@example.com', firstName: 'Ana', lastName: 'Lima', user_roles: [], ...fields }) as User;

const store = () => useProfileStore.getState();

beforeEach(() => store().clearProfile());

describe('profile store', () => {
  it('keeps the active academy across sign-ins only while it is still a membership', () => {
    store().setUser(user({ user_roles: [entry(1), entry(2)] }));
    expect(store().activeAcademyId).toBe(1);
    store().setActiveAcademy(2);
    expect(store().user).toMatchObject({ academy_id: 2 });

    store().setUser(user({ user_roles: [entry(2), entry(3)] }));
    expect(store().activeAcademyId).toBe(2);
    store().setUser(user({ user_roles: [entry(3), entry(1)] }));
    expect(store().activeAcademyId).toBe(3);
  });

  it('holds a draft academy for its creator without making it active', () => {
    store().setUser(user({ academy: { id: 5, name: 'Draft BJJ', draft: true, owner_id: 7 } }));
    expect(store().activeAcademyId).toBeNull();
    expect(store().user).toMatchObject({ academy_id: 5, academy: { id: 5, name: 'Draft BJJ', draft: true } });
  });

  it('clears the academy of a user with neither membership nor draft', () => {
    store().setUser(user({ academy_id: 4, academy: { id: 4, name: 'Old', draft: false } }));
    expect(store().user).toMatchObject({ academy_id: null, academy: null });
  });

  it('shows the cached record of the active academy and merges later payloads field by field', () => {
    store().setUser(user({ user_roles: [entry(1)], academy: { id: 1, name: 'Lyon BJJ', description: 'Gi and no-gi', draft: false } }));
    store().setAcademyInCache({ id: 1, name: 'Lyon Jiu-Jitsu' });
    expect(store().user?.academy).toMatchObject({ id: 1, name: 'Lyon Jiu-Jitsu', description: 'Gi and no-gi' });
  });

  it('changes nothing when the academy set active is the one already shown', () => {
    store().setUser(user({ user_roles: [entry(1)], academy: { id: 1, name: 'Lyon BJJ', draft: false } }));
    const before = store().user;
    store().setActiveAcademy(1, { id: 1, name: 'Lyon BJJ' });
    expect(store().user).toBe(before);
  });

  it('takes an integer academy_id of a user update as the preferred academy', () => {
    store().setUser(user({ user_roles: [entry(1), entry(2)] }));
    store().updateUser({ academy_id: 2 });
    expect(store().activeAcademyId).toBe(2);
  });

  it('forgets the user, the active academy and the cache on sign-out', () => {
    store().setUser(user({ user_roles: [entry(1)], academy: { id: 1, name: 'Lyon BJJ' } }));
    store().setAcademyThemeVariant(1, 'forest');
    store().clearProfile();
    expect(store()).toMatchObject({ user: null, activeAcademyId: null, academiesCache: {}, academyThemeVariants: {} });
  });

  it('keeps a theme variant per academy, recorded for the active one', () => {
    store().setUser(user({ user_roles: [entry(1), entry(2)] }));
    recordAcademyThemeVariant('forest');
    store().setActiveAcademy(2);
    recordAcademyThemeVariant('sunset');
    expect(store().academyThemeVariants).toEqual({ 1: 'forest', 2: 'sunset' });
  });
});
