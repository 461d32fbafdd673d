import { UserRoleStatus } from '@/features/academies/types';
import { entryIn, fullName, roleKeyOf, type Member } from '@/features/members/types';

/** Who may teach a class of the academy: its validated owners and professors, by name. */
export function teachersOf(members: readonly Member[], academyId: number | null): Member[] {
  return members
    .filter((member) => {
      const entry = entryIn(member, academyId);
      const role = roleKeyOf(entry?.role);
      return entry?.status === UserRoleStatus.Validated && (role === 'owner' || role === 'professor');
    })
    .sort((a, b) => fullName(a).localeCompare(fullName(b), 'fr', { sensitivity: 'base' }));
}
