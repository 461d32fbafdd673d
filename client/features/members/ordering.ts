// Paging and order of the member lists.
import { Role, sameRole } from '@/features/academies/types';
import type { Member, MemberPage } from './types';

export const DESKTOP_PAGE_SIZE = 1000;
export const MOBILE_PAGE_SIZE = 20;

export const memberPageSize = (isDesktop: boolean) => (isDesktop ? DESKTOP_PAGE_SIZE : MOBILE_PAGE_SIZE);

/** The page to ask for next, or undefined once every page is in. */
export function nextMemberPage(pages: readonly MemberPage[], pageSize: number): number | undefined {
  const first = pages[0];
  if (!first) return 1;
  const totalPages = first.totalPages || Math.ceil(first.total / pageSize);
  return pages.length < totalPages ? pages.length + 1 : undefined;
}

const rank = (role: string | null | undefined) => (sameRole(role, Role.Owner) ? 0 : sameRole(role, Role.Professor) ? 1 : 2);
const nameKey = (member: Member) => `${member.firstName ?? ''} ${member.lastName ?? ''}`.toLowerCase();

/**
 * The joined pages. Without a server order, owners come first, then
 * professors, then everyone else, each by name.
 */
export function joinMemberPages(pages: readonly MemberPage[], orderBy: string | undefined): Member[] {
  const members = pages.flatMap((page) => page.data);
  if (orderBy) return members;
  return [...members].sort((a, b) => rank(a.role) - rank(b.role) || nameKey(a).localeCompare(nameKey(b)));
}
