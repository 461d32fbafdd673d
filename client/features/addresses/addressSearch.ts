import type { Address } from '@/features/academies/addressTypes';

/** Lower case without accents, so "Genève" is found by typing "geneve". */
export function normalizeString(text: string): string {
  return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
}

export function searchInString(haystack: string, query: string): boolean {
  return normalizeString(haystack).includes(normalizeString(query.trim()));
}

/** The addresses whose name, city or full address contain the query. */
export function filterAddresses(addresses: readonly Address[], query: string): Address[] {
  if (!query.trim()) return [...addresses];
  return addresses.filter((address) =>
    searchInString([address.name, address.city, address.formatted_address].join(' '), query),
  );
}
