import {
  alertCircleOutline,
  barChartOutline,
  bookOutline,
  businessOutline,
  cardOutline,
  cartOutline,
  calendarOutline,
  cashOutline,
  checkmarkCircleOutline,
  globeOutline,
  hourglassOutline,
  libraryOutline,
  locationOutline,
  mailOutline,
  peopleOutline,
  personAddOutline,
  personRemoveOutline,
  pieChartOutline,
  pricetagsOutline,
  receiptOutline,
  ribbonOutline,
  schoolOutline,
  shirtOutline,
  speedometerOutline,
  starOutline,
  trophyOutline,
  walletOutline,
} from 'ionicons/icons';
import type { BadgeCounts, BadgeName } from './badges';
import { isForRoles, type Audience, type NavigationRoles } from './roles';

export interface OwnerMenuEntry {
  id: string;
  /** Message key with its namespace. */
  titleKey: string;
  icon: string;
  /** Pushed when the entry is pressed; empty for the invitation, which shares a link instead. */
  target: string;
  audience: Extract<Audience, 'owners' | 'managers'>;
  count?: BadgeName;
  shares?: 'invitation';
}

export interface OwnerMenuSection {
  id: string;
  titleKey: string;
  entries: OwnerMenuEntry[];
}

// Graduation paths are behind a feature switch that is on.
const SHOW_GRADUATION_PATHS = true;

const ACTIONS_REQUIRED: readonly OwnerMenuEntry[] = [
  { id: 'pendingApproval', titleKey: 'owner:menu.pendingApproval', icon: hourglassOutline, target: '/owner/users?status=pending_for_approval', audience: 'owners', count: 'pendingApproval' },
  { id: 'attention', titleKey: 'owner:menu.attention', icon: alertCircleOutline, target: '/owner/attention', audience: 'managers', count: 'attention' },
  { id: 'pendingPayments', titleKey: 'owner:menu.pendingPayments', icon: walletOutline, target: '/owner/pending-payments', audience: 'owners', count: 'pendingPayments' },
  { id: 'orders', titleKey: 'merchandising:menu.orders', icon: receiptOutline, target: '/owner/merchandising/orders', audience: 'owners', count: 'pendingOrders' },
];

const SECTIONS: readonly OwnerMenuSection[] = [
  {
    id: 'management',
    titleKey: 'owner:sections.management',
    entries: [
      { id: 'dashboard', titleKey: 'owner:menu.dashboard', icon: speedometerOutline, target: '/owner/dashboard', audience: 'owners' },
      { id: 'academy', titleKey: 'owner:menu.academy', icon: businessOutline, target: '/owner/academy-edit', audience: 'owners' },
      { id: 'publicPage', titleKey: 'owner:menu.publicPage', icon: globeOutline, target: '/owner/public-page', audience: 'owners' },
      { id: 'addresses', titleKey: 'owner:menu.addresses', icon: locationOutline, target: '/owner/addresses', audience: 'owners' },
      { id: 'users', titleKey: 'owner:menu.users', icon: peopleOutline, target: '/owner/users', audience: 'owners' },
      { id: 'inactiveUsers', titleKey: 'owner:menu.inactiveUsers', icon: personRemoveOutline, target: '/owner/inactive-users', audience: 'owners' },
      { id: 'pendingApproval', titleKey: 'owner:menu.pendingApproval', icon: hourglassOutline, target: '/owner/users?status=pending_for_approval', audience: 'owners', count: 'pendingApproval' },
      { id: 'invite', titleKey: 'owner:menu.invite.title', icon: personAddOutline, target: '', audience: 'owners', shares: 'invitation' },
      { id: 'invitations', titleKey: 'owner:menu.invitations', icon: mailOutline, target: '/owner/invitations', audience: 'owners' },
    ],
  },
  {
    id: 'content',
    titleKey: 'owner:sections.content',
    entries: [
      { id: 'classes', titleKey: 'owner:menu.classes', icon: schoolOutline, target: '/owner/classes', audience: 'owners' },
      ...(SHOW_GRADUATION_PATHS
        ? [{ id: 'graduationPaths', titleKey: 'owner:menu.graduationPaths', icon: ribbonOutline, target: '/owner/graduation-paths', audience: 'owners' } as const]
        : []),
      { id: 'materials', titleKey: 'owner:menu.materials', icon: libraryOutline, target: '/owner/materials', audience: 'managers' },
      { id: 'tags', titleKey: 'owner:menu.tags', icon: pricetagsOutline, target: '/owner/tags', audience: 'managers' },
      { id: 'stages', titleKey: 'owner:menu.stages', icon: calendarOutline, target: '/owner/stages', audience: 'owners' },
    ],
  },
  {
    id: 'analytics',
    titleKey: 'owner:sections.analytics',
    entries: [
      { id: 'attention', titleKey: 'owner:menu.attention', icon: alertCircleOutline, target: '/owner/attention', audience: 'managers', count: 'attention' },
      { id: 'ratings', titleKey: 'owner:menu.ratings', icon: starOutline, target: '/owner/ratings', audience: 'managers' },
      { id: 'statistics', titleKey: 'owner:menu.statistics', icon: barChartOutline, target: '/owner/statistics', audience: 'managers' },
      { id: 'competitionStats', titleKey: 'owner:menu.competitionStats', icon: trophyOutline, target: '/owner/competition-stats', audience: 'managers' },
      { id: 'professorStats', titleKey: 'owner:menu.professorStats', icon: pieChartOutline, target: '/owner/professor-stats', audience: 'managers' },
    ],
  },
  {
    id: 'commerce',
    titleKey: 'owner:sections.commerce',
    entries: [
      { id: 'products', titleKey: 'owner:menu.products', icon: bookOutline, target: '/owner/products', audience: 'owners' },
      { id: 'paymentSettings', titleKey: 'owner:menu.paymentSettings', icon: cardOutline, target: '/owner/payment-settings', audience: 'owners' },
      { id: 'payments', titleKey: 'owner:menu.payments', icon: cashOutline, target: '/owner/payments', audience: 'owners' },
      { id: 'pendingPayments', titleKey: 'owner:menu.pendingPayments', icon: walletOutline, target: '/owner/pending-payments', audience: 'owners', count: 'pendingPayments' },
      { id: 'activeSubscriptions', titleKey: 'owner:menu.activeSubscriptions', icon: checkmarkCircleOutline, target: '/owner/active-subscriptions', audience: 'owners' },
      { id: 'financialDashboard', titleKey: 'owner:menu.financialDashboard', icon: pieChartOutline, target: '/owner/financial-dashboard', audience: 'owners' },
    ],
  },
  {
    id: 'shop',
    titleKey: 'merchandising:owner.landing.title',
    entries: [
      { id: 'shopProducts', titleKey: 'merchandising:menu.ecomProducts', icon: shirtOutline, target: '/owner/merchandising/products', audience: 'owners' },
      { id: 'orders', titleKey: 'merchandising:menu.orders', icon: cartOutline, target: '/owner/merchandising/orders', audience: 'owners', count: 'pendingOrders' },
    ],
  },
];

/** A professor who owns nothing sees their own figures under this entry. */
function retitled(entry: OwnerMenuEntry, roles: NavigationRoles): OwnerMenuEntry {
  if (entry.id === 'professorStats' && !roles.isAcademyOwner) return { ...entry, titleKey: 'owner:menu.myProfessorStats' };
  return entry;
}

/**
 * The sections a manager sees, in order. "Actions required" leads with the
 * entries whose count is above 0, and only once the counts have loaded.
 */
export function ownerMenuSections(roles: NavigationRoles, counts: Partial<BadgeCounts>): OwnerMenuSection[] {
  const forRoles = (entries: readonly OwnerMenuEntry[]) =>
    entries.filter((entry) => isForRoles(entry.audience, roles)).map((entry) => retitled(entry, roles));

  const waiting = forRoles(ACTIONS_REQUIRED).filter((entry) => (counts[entry.count!] ?? 0) > 0);
  const sections = SECTIONS.map((section) => ({ ...section, entries: forRoles(section.entries) }));
  return [{ id: 'actionsRequired', titleKey: 'owner:sections.actionsRequired', entries: waiting }, ...sections].filter(
    (section) => section.entries.length > 0,
  );
}

/** Route files may spell the owner area "/(app)/owner/…"; it answers at "/owner/…". */
function ownerPath(path: string): string {
  return path.replace(/^\/\(app\)\/owner(?=\/|$|\?)/, '/owner');
}

function pathWithQuery(pathname: string, search: string): string {
  const params = new URLSearchParams(search);
  // The split layout's own parameter says nothing about which entry is open.
  params.delete('screen');
  const query = params.toString();
  return query ? `${pathname}?${query}` : pathname;
}

function matches(target: string, pathname: string, current: string): boolean {
  if (target.includes('?')) return current === target || current.startsWith(`${target}&`);
  return pathname === target || pathname.startsWith(`${target}/`);
}

/**
 * Whether an entry is the open one. An entry with a query wins over the plain
 * entry of the same screen: the pending members are not "My Users" as well.
 */
export function isOwnerEntrySelected(
  entry: Pick<OwnerMenuEntry, 'target'>,
  location: { pathname: string; search: string },
  siblings: readonly Pick<OwnerMenuEntry, 'target'>[] = [],
): boolean {
  if (!entry.target) return false;
  const pathname = ownerPath(location.pathname);
  const current = pathWithQuery(pathname, location.search);
  const target = ownerPath(entry.target);
  if (!matches(target, pathname, current)) return false;
  if (target.includes('?')) return true;
  return !siblings.some((other) => {
    const otherTarget = ownerPath(other.target);
    return otherTarget.startsWith(`${target}?`) && matches(otherTarget, pathname, current);
  });
}
