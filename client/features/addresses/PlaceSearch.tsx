import { useQuery } from '@tanstack/react-query';
import { useEffect, useMemo, useState, type FormEvent } from 'react';

import { useTranslation } from 'react-i18next';
import { Button } from '@/components/ui/Button';
import { TextField } from '@/components/ui/TextField';
import { placeKeys } from './keys';
import { canConfirmManual, manualSuggestion, MIN_SEARCH_LENGTH, type ManualAddress, type PlaceSuggestion } from './places';
import { placesService } from './placesProvider';
import styles from '@/features/academies/AcademyScreens.module.css';

const SEARCH_DELAY_MS = 1000;
const FOCUS_DELAY_MS = 100;

export interface PlaceSearchProps {
  onSelect: (suggestion: PlaceSuggestion) => void;
}

/** Finds a place through the place search service, or lets it be typed by hand. */
function isTextEntry(element: Element | null): boolean {
  return element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement;
}

export function PlaceSearch({ onSelect }: PlaceSearchProps) {
  const { t } = useTranslation('academy');
  const service = useMemo(() => placesService(), []);
  // One search session per opening: its searches and the final lookup share the token.
  const session = useMemo(() => service?.newSession() ?? null, [service]);
  const [manual, setManual] = useState(service === null);
  const [text, setText] = useState('');
  const [debounced, setDebounced] = useState('');
  const [choosing, setChoosing] = useState(false);

  useEffect(() => {
    // Focus waits for the dialog to settle, but never pulls it away from a
    // field the user has already gone to in the meantime.
    const timer = setTimeout(() => {
      if (isTextEntry(document.activeElement)) return;
      document.getElementById(manual ? 'manual-street' : 'place-search')?.focus();
    }, FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, [manual]);

  useEffect(() => {
    const timer = setTimeout(() => setDebounced(text.trim()), SEARCH_DELAY_MS);
    return () => clearTimeout(timer);
  }, [text]);

  const search = useQuery({
    queryKey: placeKeys.autocomplete(debounced, session?.id ?? ''),
    queryFn: () => service!.autocomplete(debounced, session!),
    enabled: !!service && !!session && debounced.length >= MIN_SEARCH_LENGTH,
    staleTime: 5 * 60_000,
    gcTime: 10 * 60_000,
    retry: false,
  });

  const choose = async (suggestion: PlaceSuggestion) => {
    if (!service) return;
    setChoosing(true);
    const details = await service.details(suggestion.place_id, session ?? undefined);
    setChoosing(false);
    onSelect(details ? { ...suggestion, details } : suggestion);
  };

  if (manual) return <ManualEntry onConfirm={onSelect} withoutService={service === null} />;

  const results = search.data ?? [];
  const zero = search.isSuccess && results.length === 0;
  return (
    <div className={styles.body}>
      <TextField
        id="place-search"
        label={t('places.searchLabel')}
        placeholder={t('places.searchPlaceholder')}
        value={text}
        autoComplete="off"
        onChange={(event) => setText(event.target.value)}
      />
      {text.trim().length > 0 && text.trim().length < MIN_SEARCH_LENGTH ? (
        <p className={styles.hint}>{t('places.typeMore', { count: MIN_SEARCH_LENGTH })}</p>
      ) : null}
      {search.isFetching ? <p className={styles.hint}>{t('places.searching')}</p> : null}
      {results.length > 0 ? (
        <ul className={styles.list}>
          {results.map((suggestion) => (
            <li key={suggestion.place_id}>
              <button type="button" className={styles.listItem} disabled={choosing} onClick={() => void choose(suggestion)}>
                <span className={styles.grow}>
                  <strong>{suggestion.main_text || suggestion.description}</strong>
                  <br />
                  <span className={styles.muted}>{suggestion.secondary_text}</span>
                </span>
              </button>
            </li>
          ))}
        </ul>
      ) : null}
      {zero || search.isError ? (
        <>
          <p className={styles.hint}>{search.isError ? t('places.unavailable') : t('places.noResults')}</p>
          <Button title={t('places.enterManually')} variant="secondary" onClick={() => setManual(true)} />
        </>
      ) : null}
      {results.length > 0 ? (
        <button type="button" className={styles.link} onClick={() => setManual(true)}>
          {t('places.notFound')}
        </button>
      ) : null}
    </div>
  );
}

function ManualEntry({
  onConfirm,
  withoutService,
}: {
  onConfirm: (suggestion: PlaceSuggestion) => void;
  withoutService: boolean;
}) {
  const { t } = useTranslation('academy');
  const [address, setAddress] = useState<ManualAddress>({ street: '', city: '', postalCode: '', country: '' });
  const set = (field: keyof ManualAddress) => (event: React.ChangeEvent<HTMLInputElement>) =>
    setAddress((current) => ({ ...current, [field]: event.target.value }));
  const submit = (event: FormEvent) => {
    event.preventDefault();
    // The search is drawn inside other forms (the academy form); their submit must not see this one.
    event.stopPropagation();
    if (canConfirmManual(address)) onConfirm(manualSuggestion(address));
  };
  return (
    <form className={styles.body} onSubmit={submit} noValidate>
      {withoutService ? <p className={styles.hint}>{t('places.serviceOff')}</p> : null}
      <TextField id="manual-street" label={t('places.street')} value={address.street} onChange={set('street')} autoComplete="street-address" />
      <TextField id="manual-city" label={t('places.city')} value={address.city} onChange={set('city')} autoComplete="address-level2" />
      <TextField id="manual-postal-code" label={t('places.postalCode')} value={address.postalCode} onChange={set('postalCode')} autoComplete="postal-code" />
      <TextField id="manual-country" label={t('places.country')} value={address.country} onChange={set('country')} autoComplete="country-name" />
      <Button type="submit" title={t('places.confirm')} disabled={!canConfirmManual(address)} fullWidth />
    </form>
  );
}
