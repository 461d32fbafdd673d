import { addDraft, addressListErrors, makePrimary, removeDraft, type AddressDraft } from './addressListRules';
import { manualSuggestion } from './places';

const bounds = { min: 1, max: 3 };
const list = (...primaries: boolean[]): AddressDraft[] =>
  primaries.map((is_primary, index) => ({ key: `k${index}`, name: `Room ${index}`, description: '', is_primary, place: null }));

describe('address list of a form', () => {
  it('makes the first entry primary and stops adding at the maximum', () => {
    const one = addDraft([], bounds);
    expect(one[0].is_primary).toBe(true);
    const three = addDraft(addDraft(one, bounds), bounds);
    expect(three.map((draft) => draft.is_primary)).toEqual([true, false, false]);
    expect(addDraft(three, bounds)).toHaveLength(3);
  });

  it('keeps a single primary entry', () => {
    expect(makePrimary(list(true, false, false), 'k2').map((draft) => draft.is_primary)).toEqual([false, false, true]);
  });

  it.each([
    { name: 'removing the primary hands it to the first left', from: list(false, true, false), key: 'k1', primaries: [true, false] },
    { name: 'removing another keeps the primary', from: list(false, true, false), key: 'k0', primaries: [true, false] },
    { name: 'the last entry above the minimum stays', from: list(true), key: 'k0', primaries: [true] },
  ])('$name', ({ from, key, primaries }) => {
    expect(removeDraft(from, key, bounds).map((draft) => draft.is_primary)).toEqual(primaries);
  });

  it('reports every problem on the entry it belongs to', () => {
    const drafts = list(false, false);
    drafts[0].name = ' ';
    drafts[1].place = manualSuggestion({ street: '', city: 'Lyon', postalCode: '', country: '' });
    expect(addressListErrors(drafts)).toEqual([
      { key: 'k0', field: 'name' },
      { key: 'k0', field: 'place' },
      { key: 'k0', field: 'primary' },
    ]);
    expect(addressListErrors([])).toEqual([{ key: null, field: 'none' }]);
  });
});

describe('hand-entered place', () => {
  it('builds the texts from the parts given, leaving the empty ones out', () => {
    expect(manualSuggestion({ street: ' ', city: ' Lyon ', postalCode: '', country: '' }, 1700000000000)).toEqual({
      place_id: 'MANUAL_1700000000000',
      description: 'Lyon',
      main_text: '',
      secondary_text: 'Lyon',
      details: expect.objectContaining({ formatted_address: 'Lyon', latitude: 0, longitude: 0, city: 'Lyon', street_name: '' }),
    });
    expect(manualSuggestion({ street: '12 rue Garibaldi', city: 'Lyon', postalCode: '69003', country: 'France' }, 1)).toMatchObject({
      main_text: '12 rue Garibaldi',
      secondary_text: '69003 Lyon, France',
      description: '12 rue Garibaldi, 69003 Lyon, France',
    });
  });
});
