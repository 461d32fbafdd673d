import { apiClient } from '@/services/apiClient';
import { payloadOf } from '@/services/http/envelope';
import { addressBody, mapAddress, type Address, type AddressInput } from './addressTypes';
import { mapAcademy, type Academy, type AcademyChanges, type AcademyFormData, type DraftAcademyData } from './types';

const academy = (response: Parameters<typeof payloadOf>[0]) => payloadOf<unknown>(response).then(mapAcademy);
const academies = (response: Parameters<typeof payloadOf>[0]) =>
  payloadOf<unknown>(response).then((list) => (Array.isArray(list) ? list.map(mapAcademy) : []));
const address = (response: Parameters<typeof payloadOf>[0]) => payloadOf<unknown>(response).then(mapAddress);

export const academiesApi = {
  getAcademies: (): Promise<Academy[]> => academies(apiClient.get('/api/academies')),
  getAcademyById: (id: number): Promise<Academy> => academy(apiClient.get(`/api/academies/${id}`)),
  createAcademy: (data: AcademyFormData): Promise<Academy> => academy(apiClient.post('/api/academies', data)),
  createDraftAcademy: (data: DraftAcademyData): Promise<Academy> =>
    academy(apiClient.post('/api/academies/draft', { ...data, addresses: data.addresses.map(addressBody) })),
  joinAcademyWithCode: (code: string): Promise<void> =>
    apiClient.post('/api/academies/join', { code: code.trim() }).then(() => undefined),
  updateAcademy: (id: number, changes: AcademyChanges): Promise<Academy> =>
    academy(apiClient.put(`/api/academies/${id}`, changes)),
  deleteAcademy: (id: number): Promise<void> => apiClient.delete(`/api/academies/${id}`).then(() => undefined),
};

export const addressesApi = {
  getAddressesByAcademy: (academyId: number): Promise<Address[]> =>
    payloadOf<unknown>(apiClient.get(`/api/academies/${academyId}/addresses`)).then((list) =>
      Array.isArray(list) ? list.map(mapAddress) : [],
    ),
  getAddress: (academyId: number, id: number): Promise<Address> =>
    address(apiClient.get(`/api/academies/${academyId}/addresses/${id}`)),
  createAddress: (academyId: number, input: AddressInput): Promise<Address> =>
    address(apiClient.post(`/api/academies/${academyId}/addresses`, addressBody(input))),
  /** A whole address, or a partial change such as `{ is_primary: true }`. */
  updateAddress: (academyId: number, id: number, changes: AddressInput | Partial<AddressInput>): Promise<Address> =>
    address(
      apiClient.put(
        `/api/academies/${academyId}/addresses/${id}`,
        'place_id' in changes && 'name' in changes ? addressBody(changes as AddressInput) : changes,
      ),
    ),
  deleteAddress: (academyId: number, id: number): Promise<void> =>
    apiClient.delete(`/api/academies/${academyId}/addresses/${id}`).then(() => undefined),
};
