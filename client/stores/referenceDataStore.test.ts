import { StorageKeys } from '@/constants/storageKeys';
import { useReferenceDataStore } from './referenceDataStore';

const blue = { id: 1, code: 'Blue', name: 'Blue' };

describe('useReferenceDataStore', () => {
  it('replaces only the given slug and language, and keeps everything under its storage key', () => {
    const store = useReferenceDataStore.getState();
    store.setGrades('jjb', 'en', [blue]);
    store.setGrades('jjb', 'fr', [{ ...blue, name: 'Bleue' }]);
    store.setGrades('judo', 'en', []);
    store.setGrades('jjb', 'en', [{ ...blue, name: 'Blue belt' }]);
    store.setSports([{ id: 1, name: 'BJJ', slug: 'jjb', canGraduate: true }]);

    const state = useReferenceDataStore.getState();
    expect(state.getGrades('jjb', 'en')?.[0].name).toBe('Blue belt');
    expect(state.getGrades('jjb', 'fr')?.[0].name).toBe('Bleue');
    expect(state.getGrades('judo', 'en')).toEqual([]);
    expect(state.getGrades('mma', 'en')).toBeUndefined();
    expect(state.getFederations()).toBeNull();

    const stored = JSON.parse(localStorage.getItem(StorageKeys.referenceData) ?? '{}');
    expect(stored.state.sports).toHaveLength(1);
    expect(stored.state.gradesBySlug.jjb.fr[0].name).toBe('Bleue');
    expect(stored.state).not.toHaveProperty('isHydrated');
  });
});
