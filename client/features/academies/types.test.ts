import { mapAcademy, mapAcademyFields } from './types';

describe('mapAcademy', () => {
  it('reads every alternative wire name, first present wins', () => {
    const academy = mapAcademy({
      ID: 4,
      id: 99,
      is_draft: true,
      draft: false,
      profile_picture: { url: 'https://cdn.example/logo.jpg' },
      enableCompetitionFiltering: true,
      cover_picture_id: 12,
      cover_picture_url: 'https://cdn.example/cover.jpg',
      CreatedAt: '2026-01-02T10:00:00Z',
      updated_at: '2026-01-03T10:00:00Z',
      size: '10-50',
      addresses: [{ id: 1, name: 'Main room', is_primary: true, latitude: 45.7 }],
    });
    expect(academy).toMatchObject({
      id: 4,
      draft: true,
      profilePictureUrl: 'https://cdn.example/logo.jpg',
      profile_picture_url: 'https://cdn.example/logo.jpg',
      enableCompetitionFiltering: true,
      coverPictureId: 12,
      coverPictureUrl: 'https://cdn.example/cover.jpg',
      createdAt: '2026-01-02T10:00:00Z',
      updatedAt: '2026-01-03T10:00:00Z',
      size: '10-50',
      addresses: [{ id: 1, name: 'Main room', is_primary: true, latitude: 45.7, city: '' }],
    });
  });

  it('maps missing and null fields to empty values and the public page sections to shown', () => {
    const academy = mapAcademy({ id: 3, name: 'Lyon BJJ', phone: null, size: 'huge' });
    expect(academy).toMatchObject({
      phone: '',
      sports: [],
      addresses: [],
      onboarding_completed: false,
      show_team: true,
      has_landing_page: false,
      createdAt: '',
    });
    expect(academy.size).toBeUndefined();
  });

  it('keeps only the fields a short payload carries, for merging', () => {
    expect(mapAcademyFields({ id: 3, name: 'Lyon BJJ', is_draft: false })).toEqual({ id: 3, name: 'Lyon BJJ', draft: false });
  });

  it('reads the sports as Sport records and their ids, from the sports when the ids are absent', () => {
    const judo = { id: 3, name: 'Judô', slug: 'judo', kind: 'combat_sport', canGraduate: true };
    expect(mapAcademy({ id: 1, sports: [judo, null, { name: 'no id' }], sportIds: [3] })).toMatchObject({
      sports: [judo],
      sportIds: [3],
    });
    expect(mapAcademy({ id: 1, sports: [{ id: 4, name: 'MMA' }] })).toMatchObject({
      sports: [{ id: 4, name: 'MMA', slug: '', canGraduate: false }],
      sportIds: [4],
    });
    expect(mapAcademyFields({ id: 1 })).not.toHaveProperty('sportIds');
  });
});
