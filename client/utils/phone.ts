import {
  AsYouType,
  getExampleNumber,
  isPossiblePhoneNumber,
  isSupportedCountry,
  isValidPhoneNumber,
  parsePhoneNumberFromString,
  validatePhoneNumberLength,
  type CountryCode,
} from 'libphonenumber-js/mobile';
import examples from 'libphonenumber-js/mobile/examples';

export interface Country {
  /** French name: the list is shown and sorted in French whatever the interface language. */
  name: string;
  code: string;
  dialCode: string;
}

/** The product's fixed French text for a rejected number. */
export const INVALID_PHONE_MESSAGE = 'Numéro de téléphone invalide';

/** Used when a country has no example number to measure. */
const FALLBACK_MAX_LENGTH = 15;

// French-speaking countries and French territories first, then the rest in French alphabetical order.
export const COUNTRIES: Country[] = [
  { name: "France", code: "FR", dialCode: "+33" },
  { name: "Belgique", code: "BE", dialCode: "+32" },
  { name: "Suisse", code: "CH", dialCode: "+41" },
  { name: "Canada", code: "CA", dialCode: "+1" },
  { name: "Luxembourg", code: "LU", dialCode: "+352" },
  { name: "Monaco", code: "MC", dialCode: "+377" },
  { name: "Guadeloupe", code: "GP", dialCode: "+590" },
  { name: "Martinique", code: "MQ", dialCode: "+596" },
  { name: "Guyane française", code: "GF", dialCode: "+594" },
  { name: "La Réunion", code: "RE", dialCode: "+262" },
  { name: "Mayotte", code: "YT", dialCode: "+262" },
  { name: "Nouvelle-Calédonie", code: "NC", dialCode: "+687" },
  { name: "Polynésie française", code: "PF", dialCode: "+689" },
  { name: "Saint-Pierre-et-Miquelon", code: "PM", dialCode: "+508" },
  { name: "Saint-Barthélemy", code: "BL", dialCode: "+590" },
  { name: "Saint-Martin", code: "MF", dialCode: "+590" },
  { name: "Wallis-et-Futuna", code: "WF", dialCode: "+681" },
  { name: "Afghanistan", code: "AF", dialCode: "+93" },
  { name: "Afrique du Sud", code: "ZA", dialCode: "+27" },
  { name: "Albanie", code: "AL", dialCode: "+355" },
  { name: "Algérie", code: "DZ", dialCode: "+213" },
  { name: "Allemagne", code: "DE", dialCode: "+49" },
  { name: "Andorre", code: "AD", dialCode: "+376" },
  { name: "Angola", code: "AO", dialCode: "+244" },
  { name: "Anguilla", code: "AI", dialCode: "+1264" },
  { name: "Antarctique", code: "AQ", dialCode: "+672" },
  { name: "Antigua-et-Barbuda", code: "AG", dialCode: "+1268" },
  { name: "Antilles néerlandaises", code: "AN", dialCode: "+599" },
  { name: "Arabie saoudite", code: "SA", dialCode: "+966" },
  { name: "Argentine", code: "AR", dialCode: "+54" },
  { name: "Arménie", code: "AM", dialCode: "+374" },
  { name: "Aruba", code: "AW", dialCode: "+297" },
  { name: "Australie", code: "AU", dialCode: "+61" },
  { name: "Autriche", code: "AT", dialCode: "+43" },
  { name: "Azerbaïdjan", code: "AZ", dialCode: "+994" },
  { name: "Bahamas", code: "BS", dialCode: "+1242" },
  { name: "Bahreïn", code: "BH", dialCode: "+973" },
  { name: "Bangladesh", code: "BD", dialCode: "+880" },
  { name: "Barbade", code: "BB", dialCode: "+1246" },
  { name: "Biélorussie", code: "BY", dialCode: "+375" },
  { name: "Belize", code: "BZ", dialCode: "+501" },
  { name: "Bénin", code: "BJ", dialCode: "+229" },
  { name: "Bermudes", code: "BM", dialCode: "+1441" },
  { name: "Bhoutan", code: "BT", dialCode: "+975" },
  { name: "Bolivie", code: "BO", dialCode: "+591" },
  { name: "Bosnie-Herzégovine", code: "BA", dialCode: "+387" },
  { name: "Botswana", code: "BW", dialCode: "+267" },
  { name: "Brésil", code: "BR", dialCode: "+55" },
  { name: "Brunei", code: "BN", dialCode: "+673" },
  { name: "Bulgarie", code: "BG", dialCode: "+359" },
  { name: "Burkina Faso", code: "BF", dialCode: "+226" },
  { name: "Burundi", code: "BI", dialCode: "+257" },
  { name: "Cambodge", code: "KH", dialCode: "+855" },
  { name: "Cameroun", code: "CM", dialCode: "+237" },
  { name: "Cap-Vert", code: "CV", dialCode: "+238" },
  { name: "République centrafricaine", code: "CF", dialCode: "+236" },
  { name: "Chili", code: "CL", dialCode: "+56" },
  { name: "Chine", code: "CN", dialCode: "+86" },
  { name: "Chypre", code: "CY", dialCode: "+357" },
  { name: "Colombie", code: "CO", dialCode: "+57" },
  { name: "Comores", code: "KM", dialCode: "+269" },
  { name: "Corée du Nord", code: "KP", dialCode: "+850" },
  { name: "Corée du Sud", code: "KR", dialCode: "+82" },
  { name: "Costa Rica", code: "CR", dialCode: "+506" },
  { name: "Croatie", code: "HR", dialCode: "+385" },
  { name: "Cuba", code: "CU", dialCode: "+53" },
  { name: "Danemark", code: "DK", dialCode: "+45" },
  { name: "Djibouti", code: "DJ", dialCode: "+253" },
  { name: "Dominique", code: "DM", dialCode: "+1767" },
  { name: "Égypte", code: "EG", dialCode: "+20" },
  { name: "Émirats arabes unis", code: "AE", dialCode: "+971" },
  { name: "Équateur", code: "EC", dialCode: "+593" },
  { name: "Érythrée", code: "ER", dialCode: "+291" },
  { name: "Espagne", code: "ES", dialCode: "+34" },
  { name: "Estonie", code: "EE", dialCode: "+372" },
  { name: "Eswatini", code: "SZ", dialCode: "+268" },
  { name: "États-Unis", code: "US", dialCode: "+1" },
  { name: "Éthiopie", code: "ET", dialCode: "+251" },
  { name: "Fidji", code: "FJ", dialCode: "+679" },
  { name: "Finlande", code: "FI", dialCode: "+358" },
  { name: "Gabon", code: "GA", dialCode: "+241" },
  { name: "Gambie", code: "GM", dialCode: "+220" },
  { name: "Géorgie", code: "GE", dialCode: "+995" },
  { name: "Géorgie du Sud-et-les Îles Sandwich du Sud", code: "GS", dialCode: "+500" },
  { name: "Ghana", code: "GH", dialCode: "+233" },
  { name: "Gibraltar", code: "GI", dialCode: "+350" },
  { name: "Grèce", code: "GR", dialCode: "+30" },
  { name: "Grenade", code: "GD", dialCode: "+1473" },
  { name: "Groenland", code: "GL", dialCode: "+299" },
  { name: "Guam", code: "GU", dialCode: "+1671" },
  { name: "Guatemala", code: "GT", dialCode: "+502" },
  { name: "Guernesey", code: "GG", dialCode: "+44" },
  { name: "Guinée", code: "GN", dialCode: "+224" },
  { name: "Guinée équatoriale", code: "GQ", dialCode: "+240" },
  { name: "Guinée-Bissau", code: "GW", dialCode: "+245" },
  { name: "Guyana", code: "GY", dialCode: "+592" },
  { name: "Haïti", code: "HT", dialCode: "+509" },
  { name: "Honduras", code: "HN", dialCode: "+504" },
  { name: "Hong Kong", code: "HK", dialCode: "+852" },
  { name: "Hongrie", code: "HU", dialCode: "+36" },
  { name: "Île Christmas", code: "CX", dialCode: "+61" },
  { name: "Île de Man", code: "IM", dialCode: "+44" },
  { name: "Île Norfolk", code: "NF", dialCode: "+672" },
  { name: "Îles Åland", code: "AX", dialCode: "+358" },
  { name: "Îles Caïmans", code: "KY", dialCode: "+345" },
  { name: "Îles Cocos", code: "CC", dialCode: "+61" },
  { name: "Îles Cook", code: "CK", dialCode: "+682" },
  { name: "Îles Féroé", code: "FO", dialCode: "+298" },
  { name: "Îles Malouines", code: "FK", dialCode: "+500" },
  { name: "Îles Mariannes du Nord", code: "MP", dialCode: "+1670" },
  { name: "Îles Marshall", code: "MH", dialCode: "+692" },
  { name: "Îles Pitcairn", code: "PN", dialCode: "+872" },
  { name: "Îles Salomon", code: "SB", dialCode: "+677" },
  { name: "Îles Turques-et-Caïques", code: "TC", dialCode: "+1649" },
  { name: "Îles Vierges des États-Unis", code: "VI", dialCode: "+1340" },
  { name: "Îles Vierges britanniques", code: "VG", dialCode: "+1284" },
  { name: "Inde", code: "IN", dialCode: "+91" },
  { name: "Indonésie", code: "ID", dialCode: "+62" },
  { name: "Irak", code: "IQ", dialCode: "+964" },
  { name: "Iran", code: "IR", dialCode: "+98" },
  { name: "Irlande", code: "IE", dialCode: "+353" },
  { name: "Islande", code: "IS", dialCode: "+354" },
  { name: "Israël", code: "IL", dialCode: "+972" },
  { name: "Italie", code: "IT", dialCode: "+39" },
  { name: "Jamaïque", code: "JM", dialCode: "+1876" },
  { name: "Japon", code: "JP", dialCode: "+81" },
  { name: "Jersey", code: "JE", dialCode: "+44" },
  { name: "Jordanie", code: "JO", dialCode: "+962" },
  { name: "Kazakhstan", code: "KZ", dialCode: "+7" },
  { name: "Kenya", code: "KE", dialCode: "+254" },
  { name: "Kirghizstan", code: "KG", dialCode: "+996" },
  { name: "Kiribati", code: "KI", dialCode: "+686" },
  { name: "Koweït", code: "KW", dialCode: "+965" },
  { name: "Laos", code: "LA", dialCode: "+856" },
  { name: "Lesotho", code: "LS", dialCode: "+266" },
  { name: "Lettonie", code: "LV", dialCode: "+371" },
  { name: "Liban", code: "LB", dialCode: "+961" },
  { name: "Liberia", code: "LR", dialCode: "+231" },
  { name: "Libye", code: "LY", dialCode: "+218" },
  { name: "Liechtenstein", code: "LI", dialCode: "+423" },
  { name: "Lituanie", code: "LT", dialCode: "+370" },
  { name: "Macao", code: "MO", dialCode: "+853" },
  { name: "Macédoine du Nord", code: "MK", dialCode: "+389" },
  { name: "Madagascar", code: "MG", dialCode: "+261" },
  { name: "Malaisie", code: "MY", dialCode: "+60" },
  { name: "Malawi", code: "MW", dialCode: "+265" },
  { name: "Maldives", code: "MV", dialCode: "+960" },
  { name: "Mali", code: "ML", dialCode: "+223" },
  { name: "Malte", code: "MT", dialCode: "+356" },
  { name: "Maroc", code: "MA", dialCode: "+212" },
  { name: "Maurice", code: "MU", dialCode: "+230" },
  { name: "Mauritanie", code: "MR", dialCode: "+222" },
  { name: "Mexique", code: "MX", dialCode: "+52" },
  { name: "Micronésie", code: "FM", dialCode: "+691" },
  { name: "Moldavie", code: "MD", dialCode: "+373" },
  { name: "Mongolie", code: "MN", dialCode: "+976" },
  { name: "Monténégro", code: "ME", dialCode: "+382" },
  { name: "Montserrat", code: "MS", dialCode: "+1664" },
  { name: "Mozambique", code: "MZ", dialCode: "+258" },
  { name: "Myanmar (Birmanie)", code: "MM", dialCode: "+95" },
  { name: "Namibie", code: "NA", dialCode: "+264" },
  { name: "Nauru", code: "NR", dialCode: "+674" },
  { name: "Népal", code: "NP", dialCode: "+977" },
  { name: "Nicaragua", code: "NI", dialCode: "+505" },
  { name: "Niger", code: "NE", dialCode: "+227" },
  { name: "Nigeria", code: "NG", dialCode: "+234" },
  { name: "Niue", code: "NU", dialCode: "+683" },
  { name: "Norvège", code: "NO", dialCode: "+47" },
  { name: "Nouvelle-Zélande", code: "NZ", dialCode: "+64" },
  { name: "Oman", code: "OM", dialCode: "+968" },
  { name: "Ouganda", code: "UG", dialCode: "+256" },
  { name: "Ouzbékistan", code: "UZ", dialCode: "+998" },
  { name: "Pakistan", code: "PK", dialCode: "+92" },
  { name: "Palaos", code: "PW", dialCode: "+680" },
  { name: "Territoires palestiniens", code: "PS", dialCode: "+970" },
  { name: "Panama", code: "PA", dialCode: "+507" },
  { name: "Papouasie-Nouvelle-Guinée", code: "PG", dialCode: "+675" },
  { name: "Paraguay", code: "PY", dialCode: "+595" },
  { name: "Pays-Bas", code: "NL", dialCode: "+31" },
  { name: "Pérou", code: "PE", dialCode: "+51" },
  { name: "Philippines", code: "PH", dialCode: "+63" },
  { name: "Pologne", code: "PL", dialCode: "+48" },
  { name: "Porto Rico", code: "PR", dialCode: "+1787" },
  { name: "Portugal", code: "PT", dialCode: "+351" },
  { name: "Qatar", code: "QA", dialCode: "+974" },
  { name: "Congo-Kinshasa", code: "CD", dialCode: "+243" },
  { name: "République dominicaine", code: "DO", dialCode: "+1809" },
  { name: "Congo-Brazzaville", code: "CG", dialCode: "+242" },
  { name: "Tchéquie", code: "CZ", dialCode: "+420" },
  { name: "Roumanie", code: "RO", dialCode: "+40" },
  { name: "Royaume-Uni", code: "GB", dialCode: "+44" },
  { name: "Russie", code: "RU", dialCode: "+7" },
  { name: "Rwanda", code: "RW", dialCode: "+250" },
  { name: "Saint-Christophe-et-Niévès", code: "KN", dialCode: "+1869" },
  { name: "Saint-Marin", code: "SM", dialCode: "+378" },
  { name: "Saint-Vincent-et-les Grenadines", code: "VC", dialCode: "+1784" },
  { name: "Sainte-Hélène", code: "SH", dialCode: "+290" },
  { name: "Sainte-Lucie", code: "LC", dialCode: "+1758" },
  { name: "Salvador", code: "SV", dialCode: "+503" },
  { name: "Samoa", code: "WS", dialCode: "+685" },
  { name: "Samoa américaines", code: "AS", dialCode: "+1684" },
  { name: "Sao Tomé-et-Principe", code: "ST", dialCode: "+239" },
  { name: "Sénégal", code: "SN", dialCode: "+221" },
  { name: "Serbie", code: "RS", dialCode: "+381" },
  { name: "Seychelles", code: "SC", dialCode: "+248" },
  { name: "Sierra Leone", code: "SL", dialCode: "+232" },
  { name: "Singapour", code: "SG", dialCode: "+65" },
  { name: "Slovaquie", code: "SK", dialCode: "+421" },
  { name: "Slovénie", code: "SI", dialCode: "+386" },
  { name: "Somalie", code: "SO", dialCode: "+252" },
  { name: "Soudan", code: "SD", dialCode: "+249" },
  { name: "Soudan du Sud", code: "SS", dialCode: "+211" },
  { name: "Sri Lanka", code: "LK", dialCode: "+94" },
  { name: "Suède", code: "SE", dialCode: "+46" },
  { name: "Suriname", code: "SR", dialCode: "+597" },
  { name: "Svalbard et Jan Mayen", code: "SJ", dialCode: "+47" },
  { name: "Syrie", code: "SY", dialCode: "+963" },
  { name: "Tadjikistan", code: "TJ", dialCode: "+992" },
  { name: "Taïwan", code: "TW", dialCode: "+886" },
  { name: "Tanzanie", code: "TZ", dialCode: "+255" },
  { name: "Tchad", code: "TD", dialCode: "+235" },
  { name: "Thaïlande", code: "TH", dialCode: "+66" },
  { name: "Timor oriental", code: "TL", dialCode: "+670" },
  { name: "Togo", code: "TG", dialCode: "+228" },
  { name: "Tokelau", code: "TK", dialCode: "+690" },
  { name: "Tonga", code: "TO", dialCode: "+676" },
  { name: "Trinité-et-Tobago", code: "TT", dialCode: "+1868" },
  { name: "Tunisie", code: "TN", dialCode: "+216" },
  { name: "Turkménistan", code: "TM", dialCode: "+993" },
  { name: "Turquie", code: "TR", dialCode: "+90" },
  { name: "Tuvalu", code: "TV", dialCode: "+688" },
  { name: "Ukraine", code: "UA", dialCode: "+380" },
  { name: "Uruguay", code: "UY", dialCode: "+598" },
  { name: "Vanuatu", code: "VU", dialCode: "+678" },
  { name: "État de la Cité du Vatican", code: "VA", dialCode: "+379" },
  { name: "Venezuela", code: "VE", dialCode: "+58" },
  { name: "Viêt Nam", code: "VN", dialCode: "+84" },
  { name: "Yémen", code: "YE", dialCode: "+967" },
  { name: "Zambie", code: "ZM", dialCode: "+260" },
  { name: "Zimbabwe", code: "ZW", dialCode: "+263" },
];

export const DEFAULT_COUNTRY: Country = COUNTRIES[0];

export function findCountry(code: string): Country | undefined {
  return COUNTRIES.find((country) => country.code === code);
}

/** A flag is the pair of regional-indicator symbols of the ISO code. */
export function flagEmoji(code: string): string {
  return String.fromCodePoint(...[...code.toUpperCase()].map((letter) => 0x1f1e6 + letter.charCodeAt(0) - 65));
}

// Some listed territories (the former Netherlands Antilles) have no numbering metadata:
// they get no example, no formatting and no checks rather than an exception.
function safely<T>(run: () => T, fallback: T): T {
  try {
    return run();
  } catch {
    return fallback;
  }
}

export function examplePlaceholder(code: string): string {
  return safely(() => getExampleNumber(code as CountryCode, examples)?.formatNational().replace(/^0/, '') ?? '', '');
}

/** The longest national number accepted: the length of the country's example mobile number. */
export function maxNationalLength(code: string): number {
  return safely(() => getExampleNumber(code as CountryCode, examples)?.nationalNumber.length ?? FALLBACK_MAX_LENGTH, FALLBACK_MAX_LENGTH);
}

/** Digits only, one leading trunk "0" dropped, cut at the longest accepted length. */
export function sanitizeNationalInput(text: string, maxLength: number): string {
  return text.replace(/\D/g, '').replace(/^0/, '').slice(0, maxLength);
}

export function formatNationalAsYouType(country: Country, digits: string): string {
  if (!digits) return '';
  const formatted = safely(() => new AsYouType(country.code as CountryCode).input(`${country.dialCode}${digits}`), '');
  if (!formatted.startsWith(country.dialCode)) return digits;
  return formatted.slice(country.dialCode.length).replace(/^ /, '') || digits;
}

export function composePhoneValue(country: Country, digits: string): string {
  return digits ? `${country.dialCode}${digits}` : '';
}

function isPossible(country: Country, digits: string): boolean {
  if (!isSupportedCountry(country.code)) return true;
  return safely(() => isPossiblePhoneNumber(digits, country.code as CountryCode), true);
}

/** A number still being typed is only "too short"; any other length fault is final. */
function cannotBecomePossible(country: Country, digits: string): boolean {
  if (isPossible(country, digits)) return false;
  const fault = safely(() => validatePhoneNumberLength(digits, country.code as CountryCode), undefined);
  return fault !== 'TOO_SHORT';
}

function isValid(country: Country, digits: string): boolean {
  if (!isSupportedCountry(country.code)) return true;
  return safely(() => isValidPhoneNumber(digits, country.code as CountryCode), true);
}

/**
 * While typing: a number that can no longer become possible is flagged at
 * once, a complete one is checked for validity; a number that is merely not
 * finished yet is left alone until the field is left.
 */
export function phoneErrorWhileTyping(country: Country, digits: string): string | null {
  if (!digits) return null;
  if (cannotBecomePossible(country, digits)) return INVALID_PHONE_MESSAGE;
  if (digits.length >= maxNationalLength(country.code) && !isValid(country, digits)) return INVALID_PHONE_MESSAGE;
  return null;
}

/** On leaving the field or changing country, any digits must make a valid number. */
export function phoneErrorOnCommit(country: Country, digits: string): string | null {
  if (!digits) return null;
  return isValid(country, digits) ? null : INVALID_PHONE_MESSAGE;
}

export function parseInitialPhone(value: string | null | undefined, defaultCode = DEFAULT_COUNTRY.code): { country: Country; digits: string } {
  const fallbackCountry = findCountry(defaultCode) ?? DEFAULT_COUNTRY;
  const text = (value ?? '').trim();
  if (!text) return { country: fallbackCountry, digits: '' };
  if (!text.startsWith('+')) return { country: fallbackCountry, digits: text.replace(/\D/g, '').replace(/^0/, '') };

  const parsed = safely(() => parsePhoneNumberFromString(text), undefined);
  const recognised = parsed?.country ? findCountry(parsed.country) : undefined;
  if (parsed && recognised) return { country: recognised, digits: parsed.nationalNumber };

  const all = `+${text.replace(/\D/g, '')}`;
  let best: Country | undefined;
  for (const country of COUNTRIES) {
    if (all.startsWith(country.dialCode) && (!best || country.dialCode.length > best.dialCode.length)) best = country;
  }
  if (!best) return { country: fallbackCountry, digits: all.slice(1) };
  return { country: best, digits: all.slice(best.dialCode.length) };
}

function fold(text: string): string {
  return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
}

export function searchCountries(query: string, countries: Country[] = COUNTRIES): Country[] {
  const needle = fold(query.trim());
  if (!needle) return countries;
  return countries.filter(
    (country) =>
      fold(country.name).includes(needle) ||
      country.code.toLowerCase().includes(needle) ||
      country.dialCode.includes(needle),
  );
}
