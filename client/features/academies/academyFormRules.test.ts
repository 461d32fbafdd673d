import { Config } from '@/constants/Config';
import { changedFields, checkAcademyForm } from './academyFormRules';

const values = {
  name: ' Lyon BJJ ',
  description: '',
  phone: '',
  email: '',
  website: '',
  instagram_url: '',
  facebook_url: '',
};

describe('academy edit form', () => {
  it('requires nothing but a name, and sends normalised links with blank ones left out', () => {
    expect(checkAcademyForm({ ...values, instagram_url: '@lyonbjj' })).toEqual({
      errors: {},
      data: { name: 'Lyon BJJ', description: '', phone: '', email: '', instagram_url: `${Config.instagramBaseUrl}/lyonbjj` },
    });
  });

  it('reports every invalid field at once', () => {
    expect(checkAcademyForm({ ...values, name: ' ', email: 'ana@lyon', website: 'not a site' }).errors).toEqual({
      name: 'required',
      email: 'invalid',
      website: 'invalid',
    });
  });

  it('names the submitted fields that changed', () => {
    expect(changedFields({ name: 'Lyon BJJ', phone: null }, { name: 'Lyon BJJ', phone: '', email: 'a@b.fr' })).toEqual(['email']);
  });
});
