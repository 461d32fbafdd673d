import type { TFunction } from 'i18next';
import { UserRoleStatus } from '@/features/academies/types';
import { entryIn, type Member } from '@/features/members/types';

const nameKey = (m: Pick<Member, 'firstName' | 'lastName'>) => `${m.firstName ?? ''} ${m.lastName ?? ''}`.toLowerCase();

/** Already enrolled first, then accounts the owner manages, then by first and last name, case aside. */
export function orderEnrollCandidates(members: readonly Member[], enrolledIds: ReadonlySet<number>, academyId: number | null): Member[] {
  const managed = (m: Member) => entryIn(m, academyId)?.status === UserRoleStatus.OwnerManaged;
  const rank = (m: Member) => (enrolledIds.has(m.id) ? 0 : managed(m) ? 1 : 2);
  return [...members].sort((a, b) => {
    const byRank = rank(a) - rank(b);
    if (byRank !== 0) return byRank;
    const [x, y] = [nameKey(a), nameKey(b)];
    return x < y ? -1 : x > y ? 1 : 0;
  });
}

/** Without a status filter, the members who can be enrolled: validated ones and managed accounts. */
export const ENROLLABLE_STATUSES = [UserRoleStatus.Validated, UserRoleStatus.OwnerManaged].join(',');

/** The ids of the `enrolledIds` parameter ("4,9,12"); anything else in it is ignored. */
export function parseIdList(text: string | null): number[] {
  if (!text) return [];
  return text
    .split(',')
    .map((part) => Number(part.trim()))
    .filter((id) => Number.isInteger(id) && id > 0);
}

export interface EnrollOutcome {
  succeeded: number;
  failed: number;
}

/** Enrols one member after another, so a failure stops nobody else's enrolment. */
export async function enrollEach(userIds: readonly number[], enroll: (userId: number) => Promise<unknown>): Promise<EnrollOutcome> {
  let succeeded = 0;
  let failed = 0;
  for (const userId of userIds) {
    try {
      await enroll(userId);
      succeeded += 1;
    } catch {
      failed += 1;
    }
  }
  return { succeeded, failed };
}

/** The report after enrolling: how many made it, with the failures in brackets, or that none did. */
export function enrollSummary(t: TFunction, { succeeded, failed }: EnrollOutcome): { ok: boolean; text: string } {
  if (succeeded === 0) return { ok: false, text: t('classes:enrollSelect.noneEnrolled') };
  const done = t('classes:enrollSelect.enrolled', { count: succeeded });
  return { ok: true, text: failed > 0 ? `${done}${t('classes:enrollSelect.errors', { count: failed })}` : done };
}
