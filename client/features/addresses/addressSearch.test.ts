import { mapAddress } from '@/features/academies/addressTypes';
import { filterAddresses } from './addressSearch';

const addresses = [
  mapAddress({ id: 1, name: 'Dojo principal', city: 'Genève', formatted_address: '3 rue du Rhône, Genève' }),
  mapAddress({ id: 2, name: 'Salle B', city: 'Lyon', formatted_address: '12 rue Garibaldi, Lyon' }),
];

describe('address picker search', () => {
  it.each([
    ['', [1, 2]],
    ['GENEVE', [1]],
    ['  garibaldi ', [2]],
    ['salle b', [2]],
    ['paris', []],
  ])('%j → %j', (query, ids) => {
    expect(filterAddresses(addresses, query).map((address) => address.id)).toEqual(ids);
  });
});
