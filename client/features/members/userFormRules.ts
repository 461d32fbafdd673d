// The member form: what it checks and what it sends.
import { isValidEmail } from '@/features/auth/loginRules';
import { passwordChecklist } from '@/features/auth/passwordRules';

export interface UserFormValues {
  firstName: string;
  lastName: string;
  email: string;
  password: string;
  phoneNumber: string;
  birthday: string;
  country: string;
  gender: string;
  weightCategory: string;
  beltColor: string;
  role: string;
  academyId: string;
}

export type UserFormErrors = Partial<Record<keyof UserFormValues, string>>;

/** Message keys (namespace members) of what is wrong, field by field. */
export function validateUserForm(
  values: UserFormValues,
  { managed, creating, today = new Date() }: { managed: boolean; creating: boolean; today?: Date },
): UserFormErrors {
  const errors: UserFormErrors = {};
  if (!values.firstName.trim()) errors.firstName = 'form.errors.firstNameRequired';
  if (!values.lastName.trim()) errors.lastName = 'form.errors.lastNameRequired';
  if (!managed && creating) {
    // The length limit is the server's; the form reports the four rules it names.
    const broken = passwordChecklist(values.password).find((rule) => !rule.met);
    if (!values.password) errors.password = 'form.errors.passwordRequired';
    else if (broken) errors.password = `form.errors.password.${broken.line}`;
  }
  if (!managed && values.email.trim() && !isValidEmail(values.email)) errors.email = 'form.errors.emailInvalid';
  if (values.birthday) {
    const born = new Date(values.birthday);
    const latest = new Date(today.getFullYear() - 2, today.getMonth(), today.getDate(), 23, 59, 59);
    if (!Number.isNaN(born.getTime()) && born > latest) errors.birthday = 'form.errors.tooYoung';
  }
  return errors;
}

const filled = (entries: Record<string, unknown>) =>
  Object.fromEntries(Object.entries(entries).filter(([, value]) => value !== undefined && value !== null && value !== ''));

export function managedMemberBody(values: UserFormValues): Record<string, unknown> {
  return {
    ...filled({
      firstName: values.firstName.trim(),
      lastName: values.lastName.trim(),
      phoneNumber: values.phoneNumber,
      birthday: values.birthday,
      country: values.country,
      gender: values.gender,
      weightCategory: values.weightCategory,
      beltColor: values.beltColor,
    }),
    activeMembership: true,
  };
}

/** The login-account body; an update leaves out an empty password. */
export function accountBody(values: UserFormValues): Record<string, unknown> {
  return {
    firstName: values.firstName.trim(),
    lastname: values.lastName.trim(),
    ...(values.password ? { password: values.password } : {}),
    email: values.email.trim(),
    phoneNumber: values.phoneNumber,
    birthday: values.birthday,
    country: values.country,
    gender: values.gender,
    role: values.role,
    beltColor: values.beltColor,
    weightCategory: values.weightCategory,
    activeMembership: true,
    academy_id: values.academyId ? Number(values.academyId) : undefined,
  };
}
