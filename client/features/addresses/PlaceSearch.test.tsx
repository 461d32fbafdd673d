import { QueryClientProvider } from '@tanstack/react-query';
import { fireEvent, render, screen } from '@testing-library/react';
import i18n from '@/lib/i18n';
import { createQueryClient } from '@/lib/queryClient';
import { detailsOfPlace } from './googlePlaces';
import { PlaceSearch } from './PlaceSearch';
import type { PlaceSession, PlacesService, PlaceSuggestion } from './places';
import { setPlacesService } from './placesProvider';

// The local stand-in for the place search service: answers from a table and
// records what it was asked, with which session.
function standIn(places: PlaceSuggestion[], fail = false) {
  const calls: { input: string; session: string }[] = [];
  const lookups: { placeId: string; session?: string }[] = [];
  let sessions = 0;
  const service: PlacesService = {
    newSession: (): PlaceSession => ({ id: `s${++sessions}` }),
    autocomplete: async (input, session) => {
      calls.push({ input, session: session.id });
      if (fail) throw new Error('Google Places API error: REQUEST_DENIED');
      return places.filter((place) => place.description.toLowerCase().includes(input.toLowerCase()));
    },
    details: async (placeId, session) => {
      lookups.push({ placeId, session: session?.id });
      return placeId === 'p1' ? detailsOfPlace('p1', { formattedAddress: '12 Rue Garibaldi, 69003 Lyon, France' }) : null;
    },
  };
  return { service, calls, lookups };
}

const GARIBALDI: PlaceSuggestion = {
  place_id: 'p1',
  description: '12 Rue Garibaldi, Lyon, France',
  main_text: '12 Rue Garibaldi',
  secondary_text: 'Lyon, France',
};

function renderSearch(onSelect = vi.fn()) {
  render(
    <QueryClientProvider client={createQueryClient()}>
      <PlaceSearch onSelect={onSelect} />
    </QueryClientProvider>,
  );
  return onSelect;
}

const type = (text: string) => fireEvent.change(screen.getByLabelText('Address'), { target: { value: text } });
// The search waits a second after the last keystroke.
const SEARCH_WAIT = { timeout: 3000 };

beforeAll(async () => {
  await i18n.changeLanguage('en');
  await i18n.loadNamespaces(['academy']);
});
afterEach(() => setPlacesService(undefined));

describe('place search', () => {
  it('asks nothing below eight characters, then shares one session between searches and the lookup', async () => {
    const stand = standIn([GARIBALDI]);
    setPlacesService(stand.service);
    const onSelect = renderSearch();

    type('12 Rue');
    expect(await screen.findByText('Type at least 8 characters to search')).toBeInTheDocument();
    type('12 Rue Garibald');
    await screen.findByRole('button', { name: /12 Rue Garibaldi/ }, SEARCH_WAIT);
    type('12 Rue Garibaldi');
    await vi.waitFor(() => expect(stand.calls).toHaveLength(2), SEARCH_WAIT);
    expect(stand.calls.map((call) => call.input)).toEqual(['12 Rue Garibald', '12 Rue Garibaldi']);

    fireEvent.click(await screen.findByRole('button', { name: /12 Rue Garibaldi/ }));
    await vi.waitFor(() => expect(onSelect).toHaveBeenCalled());
    expect(new Set([...stand.calls.map((call) => call.session), stand.lookups[0].session])).toEqual(new Set(['s1']));
    expect(onSelect.mock.calls[0][0]).toMatchObject({ place_id: 'p1', details: { formatted_address: '12 Rue Garibaldi, 69003 Lyon, France' } });
  });

  it('offers hand entry when the search fails', async () => {
    setPlacesService(standIn([], true).service);
    const onSelect = renderSearch();
    type('nowhere at all');
    expect(await screen.findByText('Search service unavailable', {}, SEARCH_WAIT)).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Enter manually' }));
    fireEvent.change(screen.getByLabelText('City'), { target: { value: 'Lyon' } });
    fireEvent.click(screen.getByRole('button', { name: 'Use this address' }));
    expect(onSelect.mock.calls[0][0]).toMatchObject({ main_text: '', secondary_text: 'Lyon', place_id: expect.stringMatching(/^MANUAL_\d+$/) });
  });

  it('without a service key goes straight to hand entry and says why', () => {
    setPlacesService(null);
    renderSearch();
    expect(screen.getByText('Address search is not available here: type the address below.')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Use this address' })).toBeDisabled();
  });
});

describe('place details from the service', () => {
  it('maps the address parts, city falling back to the postal town', () => {
    expect(
      detailsOfPlace('p9', {
        formattedAddress: '3 High St, Oxford OX1 4AA, UK',
        location: { latitude: 51.75, longitude: -1.25 },
        displayName: { text: 'Dojo' },
        addressComponents: [
          { longText: '3', shortText: '3', types: ['street_number'] },
          { longText: 'High Street', shortText: 'High St', types: ['route'] },
          { longText: 'Oxford', types: ['postal_town'] },
          { shortText: 'OX1 4AA', types: ['postal_code'] },
          { longText: 'United Kingdom', shortText: 'GB', types: ['country', 'political'] },
        ],
      }),
    ).toEqual({
      place_id: 'p9',
      formatted_address: '3 High St, Oxford OX1 4AA, UK',
      latitude: 51.75,
      longitude: -1.25,
      street_number: '3',
      street_name: 'High Street',
      city: 'Oxford',
      postal_code: 'OX1 4AA',
      country: 'United Kingdom',
      country_code: 'GB',
      name: 'Dojo',
    });
    expect(detailsOfPlace('p0', {})).toMatchObject({ latitude: 0, longitude: 0, city: '', country_code: '' });
  });
});
