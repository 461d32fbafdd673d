// The own-profile editor: what it checks before saving and what it sends.
import type { User } from '@/features/users/types';

export const MIN_AGE_YEARS = 2;

export interface ProfileEditValues {
  firstName: string;
  lastName: string;
  phoneNumber: string;
  /** ISO text, or empty for none. */
  birthday: string;
  country: string;
  gender: string;
  beltColor: string;
  weightCategory: string;
}

export type ProfileEditErrors = Partial<Record<keyof ProfileEditValues, string>>;

export function profileEditValuesOf(user: User): ProfileEditValues {
  return {
    firstName: user.firstName ?? '',
    lastName: user.lastName ?? '',
    phoneNumber: user.phoneNumber ?? '',
    birthday: user.birthday ?? '',
    country: user.country ?? '',
    gender: user.gender ?? '',
    beltColor: user.beltColor ?? '',
    weightCategory: user.weightCategory ?? '',
  };
}

/** Message keys (namespace profile) of what is wrong, field by field; `min` goes with the birthday's. */
export function validateProfileEdit(values: ProfileEditValues, today: Date = new Date()): ProfileEditErrors {
  const errors: ProfileEditErrors = {};
  if (!values.firstName.trim()) errors.firstName = 'editProfile.errors.firstNameRequired';
  if (!values.lastName.trim()) errors.lastName = 'editProfile.errors.lastNameRequired';
  if (values.birthday) {
    const born = new Date(values.birthday);
    // Born on this very day MIN_AGE_YEARS ago still counts, at whatever hour.
    const latest = new Date(today.getFullYear() - MIN_AGE_YEARS, today.getMonth(), today.getDate(), 23, 59, 59, 999);
    if (Number.isNaN(born.getTime()) || born > latest) errors.birthday = 'editProfile.errors.tooYoung';
  }
  return errors;
}

/** All eight fields as the own-profile update takes them; blank optional ones become null. */
export function profileEditBody(values: ProfileEditValues): Record<string, string | null> {
  const optional = (value: string) => (value.trim() ? value.trim() : null);
  return {
    firstName: values.firstName.trim(),
    lastName: values.lastName.trim(),
    phoneNumber: optional(values.phoneNumber),
    birthday: optional(values.birthday),
    country: optional(values.country),
    gender: optional(values.gender),
    beltColor: optional(values.beltColor),
    weightCategory: optional(values.weightCategory),
  };
}
