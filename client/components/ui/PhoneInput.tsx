import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { chevronDown, closeCircle, search as searchIcon } from 'ionicons/icons';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import {
  COUNTRIES,
  composePhoneValue,
  examplePlaceholder,
  flagEmoji,
  formatNationalAsYouType,
  maxNationalLength,
  parseInitialPhone,
  phoneErrorOnCommit,
  phoneErrorWhileTyping,
  sanitizeNationalInput,
  searchCountries,
  type Country,
} from '@/utils/phone';
import { Icon } from './Icon';
import { IconButton } from './IconButton';
import { Field } from './Field';
import { ModalHeader } from './ModalHeader';
import styles from './PhoneInput.module.css';

export interface PhoneInputProps {
  label?: string;
  value: string;
  onChange: (value: string) => void;
  error?: string;
  defaultCountry?: string;
  placeholder?: string;
}

const MAX_TYPED_CHARACTERS = 20;

export function PhoneInput({ label, value, onChange, error, defaultCountry = 'FR', placeholder }: PhoneInputProps) {
  const [initial] = useState(() => parseInitialPhone(value, defaultCountry));
  const [country, setCountry] = useState<Country>(initial.country);
  const [digits, setDigits] = useState(initial.digits);
  const [ownError, setOwnError] = useState<string | null>(null);
  const [focused, setFocused] = useState(false);
  const [sheetOpen, setSheetOpen] = useState(false);
  const lastHandedOver = useRef(value);

  // A value set from outside (a form reset, a loaded profile) is read again.
  useEffect(() => {
    if (value === lastHandedOver.current) return;
    lastHandedOver.current = value;
    const parsed = parseInitialPhone(value, defaultCountry);
    setCountry(parsed.country);
    setDigits(parsed.digits);
    setOwnError(null);
  }, [value, defaultCountry]);

  const maxLength = useMemo(() => maxNationalLength(country.code), [country.code]);
  const shownPlaceholder = placeholder ?? examplePlaceholder(country.code);
  const shownError = error || ownError;

  const handOver = (nextCountry: Country, nextDigits: string) => {
    const next = composePhoneValue(nextCountry, nextDigits);
    if (next === lastHandedOver.current) return;
    lastHandedOver.current = next;
    onChange(next);
  };

  const onType = (text: string) => {
    const next = sanitizeNationalInput(text, maxLength);
    setDigits(next);
    setOwnError(phoneErrorWhileTyping(country, next));
    handOver(country, next);
  };

  const chooseCountry = (next: Country) => {
    setSheetOpen(false);
    const nextDigits = digits.slice(0, maxNationalLength(next.code));
    setCountry(next);
    setDigits(nextDigits);
    setOwnError(phoneErrorOnCommit(next, nextDigits));
    handOver(next, nextDigits);
  };

  const fieldClass = [styles.field, shownError ? styles.invalid : focused ? styles.focused : ''].join(' ');

  return (
    <Field label={label} error={shownError}>
      {(control) => (
        <>
          <div className={fieldClass}>
            <CountryButton country={country} onPress={() => setSheetOpen(true)} />
            <input
              {...control}
              className={styles.input}
              type="tel"
              inputMode="tel"
              autoComplete="tel-national"
              maxLength={MAX_TYPED_CHARACTERS}
              value={formatNationalAsYouType(country, digits)}
              placeholder={shownPlaceholder}
              onChange={(event) => onType(event.target.value)}
              onFocus={() => setFocused(true)}
              onBlur={() => {
                setFocused(false);
                setOwnError(phoneErrorOnCommit(country, digits));
              }}
            />
          </div>
          {sheetOpen ? <CountrySheet selected={country} onSelect={chooseCountry} onClose={() => setSheetOpen(false)} /> : null}
        </>
      )}
    </Field>
  );
}

function CountryButton({ country, onPress }: { country: Country; onPress: () => void }) {
  const { t } = useTranslation();
  return (
    <button
      type="button"
      className={styles.countryButton}
      onClick={onPress}
      aria-label={`${t('common:phoneInput.selectCountryTitle')}: ${country.name} ${country.dialCode}`}
    >
      <span className={styles.flag} aria-hidden>
        {flagEmoji(country.code)}
      </span>
      <span className={styles.dial}>{country.dialCode}</span>
      <Icon icon={chevronDown} size={16} color="var(--color-textSecondary)" />
    </button>
  );
}

function CountrySheet({ selected, onSelect, onClose }: { selected: Country; onSelect: (c: Country) => void; onClose: () => void }) {
  const { t } = useTranslation();
  const [query, setQuery] = useState('');
  const results = useMemo(() => searchCountries(query, COUNTRIES), [query]);
  useEscapeKey(onClose);

  return (
    <div className={styles.sheetOverlay} onClick={onClose}>
      <div
        className={styles.sheet}
        role="dialog"
        aria-modal="true"
        aria-label={t('common:phoneInput.selectCountryTitle')}
        onClick={(event) => event.stopPropagation()}
      >
        <ModalHeader title={t('common:phoneInput.selectCountryTitle')} onClose={onClose} />
        <div className={styles.search}>
          <Icon icon={searchIcon} size={18} />
          <input
            className={styles.searchInput}
            type="search"
            value={query}
            autoFocus
            placeholder={t('common:phoneInput.searchPlaceholder')}
            aria-label={t('common:phoneInput.searchPlaceholder')}
            onChange={(event) => setQuery(event.target.value)}
          />
          {query ? (
            <IconButton icon={closeCircle} size={18} label={t('common:phoneInput.clearSearch')} onPress={() => setQuery('')} />
          ) : null}
        </div>
        <ul className={styles.list}>
          {results.map((country) => (
            <li key={country.code}>
              <button
                type="button"
                className={`${styles.row} ${country.code === selected.code ? styles.selected : ''}`}
                onClick={() => onSelect(country)}
              >
                <span className={styles.flag} aria-hidden>
                  {flagEmoji(country.code)}
                </span>
                <span className={styles.rowName}>{country.name}</span>
                <span className={styles.dial}>{country.dialCode}</span>
              </button>
            </li>
          ))}
        </ul>
      </div>
    </div>
  );
}
