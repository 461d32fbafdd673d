import {
  COUNTRIES,
  composePhoneValue,
  findCountry,
  flagEmoji,
  formatNationalAsYouType,
  INVALID_PHONE_MESSAGE,
  maxNationalLength,
  parseInitialPhone,
  phoneErrorOnCommit,
  phoneErrorWhileTyping,
  sanitizeNationalInput,
  searchCountries,
} from './phone';

const country = (code: string) => findCountry(code)!;
const BAD = INVALID_PHONE_MESSAGE;

describe('phone checks', () => {
  it.each([
    // country, national digits, while typing, on leaving the field
    ['FR', 'a complete mobile', '612345678', null, null],
    ['FR', 'an unfinished mobile', '6123', null, BAD],
    ['FR', 'a complete number on an unused prefix', '112345678', BAD, BAD],
    ['FR', 'no digits', '', null, null],
    ['US', 'a complete number', '2015550123', null, null],
    ['US', 'an area code starting with 1', '1015550123', BAD, BAD],
    ['US', 'an unfinished number', '201555', null, BAD],
    ['JP', 'a complete mobile', '9012345678', null, null],
    ['JP', 'a landline shorter than the mobile example', '312345678', null, BAD],
    ['BR', 'a complete São Paulo mobile', '11961234567', null, null],
    ['BR', 'a complete number on a landline pattern', '11261234567', BAD, BAD],
  ])('%s %s', (code, _name, digits, whileTyping, onCommit) => {
    expect(phoneErrorWhileTyping(country(code), digits)).toBe(whileTyping);
    expect(phoneErrorOnCommit(country(code), digits)).toBe(onCommit);
  });

  it('flags a number at once when it is already too long', () => {
    expect(phoneErrorWhileTyping(country('GB'), '74001234567890')).toBe(BAD);
  });

  it('does not fail for a listed territory without numbering data', () => {
    expect(phoneErrorOnCommit(country('AN'), '9123456')).toBeNull();
    expect(maxNationalLength('AN')).toBe(15);
  });
});

describe('typing', () => {
  it.each([
    ['keeps digits only', 'FR', '6 12-34.56(78)', '612345678'],
    ['drops one leading trunk zero', 'FR', '0612345678', '612345678'],
    ['cuts at the example number length', 'FR', '61234567899', '612345678'],
    ['keeps a second zero', 'FR', '00612', '0612'],
    ['cuts a US number at ten digits', 'US', '20155501234', '2015550123'],
  ])('%s', (_name, code, typed, expected) => {
    expect(sanitizeNationalInput(typed, maxNationalLength(code))).toBe(expected);
  });

  it.each([
    ['FR', '612345678', '6 12 34 56 78'],
    ['US', '2015550123', '201 555 0123'],
    ['JP', '9012345678', '90 1234 5678'],
    ['BR', '11961234567', '11 96123 4567'],
  ])('formats %s numbers as typed without the dial code', (code, digits, shown) => {
    expect(formatNationalAsYouType(country(code), digits)).toBe(shown);
  });

  it('hands over the dial code and digits, or nothing', () => {
    expect(composePhoneValue(country('FR'), '612345678')).toBe('+33612345678');
    expect(composePhoneValue(country('FR'), '')).toBe('');
  });
});

describe('initial value', () => {
  it.each([
    ['a recognised international number', '+33612345678', 'FR', '612345678'],
    ['a Japanese number', '+819012345678', 'JP', '9012345678'],
    ['an unrecognised number by its longest dial code', '+5999123', 'AN', '9123'],
    ['a national number under the default country', '0612345678', 'FR', '612345678'],
    ['nothing', '', 'FR', ''],
  ])('reads %s', (_name, value, code, digits) => {
    const parsed = parseInitialPhone(value);
    expect([parsed.country.code, parsed.digits]).toEqual([code, digits]);
  });
});

describe('country list', () => {
  it('has 240 entries with France first and draws flags from the ISO code', () => {
    expect(COUNTRIES).toHaveLength(240);
    expect(COUNTRIES[0]).toEqual({ name: 'France', code: 'FR', dialCode: '+33' });
    expect(flagEmoji('FR')).toBe('🇫🇷');
  });

  it.each([
    ['a name without accents', 'algerie', 'DZ'],
    ['a name in another case', 'JAPON', 'JP'],
    ['an ISO code', 'br', 'BR'],
    ['a dial code', '+81', 'JP'],
  ])('finds by %s', (_name, query, code) => {
    expect(searchCountries(query).map((c) => c.code)).toContain(code);
  });
});
