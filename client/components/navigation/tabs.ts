import {
  business,
  businessOutline,
  calendar,
  calendarOutline,
  colorPalette,
  colorPaletteOutline,
  library,
  libraryOutline,
  medal,
  medalOutline,
  people,
  peopleOutline,
  person,
  personOutline,
  podium,
  podiumOutline,
  settings,
  settingsOutline,
} from 'ionicons/icons';
import type { LayoutMode } from '@/hooks/layout/useResponsiveLayout';
import type { BadgeName } from './badges';
import type { NavigationRoles } from './roles';

export type TabName =
  | 'index'
  | 'feed'
  | 'discover'
  | 'classement'
  | 'supports'
  | 'owner'
  | 'admin'
  | 'design'
  | 'profil';

/** Who sees a tab: everybody, academy managers, administrators, or nobody (reachable by path only). */
export type TabAudience = 'everyone' | 'managers' | 'admins' | 'hidden';

export interface TabDefinition {
  name: TabName;
  href: string;
  /** Keys in the "navigation" namespace. */
  titleKey: string;
  accessibilityKey: string;
  icon: string;
  focusedIcon: string;
  audience: TabAudience;
  /** The count shown on the tab, and its colours. */
  badge?: TabBadge;
}

export interface TabBadge {
  count: BadgeName;
  tone: 'error' | 'warning';
}

export const TABS: readonly TabDefinition[] = [
  { name: 'index', href: '/', titleKey: 'routes.index', accessibilityKey: 'accessibility.index', icon: calendarOutline, focusedIcon: calendar, audience: 'everyone', badge: { count: 'pendingTasks', tone: 'error' } },
  { name: 'feed', href: '/feed', titleKey: 'routes.academy', accessibilityKey: 'accessibility.academy', icon: peopleOutline, focusedIcon: people, audience: 'everyone', badge: { count: 'unreadFeed', tone: 'error' } },
  { name: 'discover', href: '/discover', titleKey: 'routes.discover', accessibilityKey: 'accessibility.discover', icon: medalOutline, focusedIcon: medal, audience: 'everyone' },
  { name: 'classement', href: '/classement', titleKey: 'routes.classement', accessibilityKey: 'accessibility.classement', icon: podiumOutline, focusedIcon: podium, audience: 'everyone' },
  { name: 'supports', href: '/supports', titleKey: 'routes.ownerMaterials', accessibilityKey: 'accessibility.supports', icon: libraryOutline, focusedIcon: library, audience: 'hidden' },
  { name: 'owner', href: '/owner', titleKey: 'routes.owner', accessibilityKey: 'accessibility.owner', icon: businessOutline, focusedIcon: business, audience: 'managers', badge: { count: 'owner', tone: 'warning' } },
  { name: 'admin', href: '/admin', titleKey: 'routes.admin', accessibilityKey: 'accessibility.admin', icon: settingsOutline, focusedIcon: settings, audience: 'admins' },
  { name: 'design', href: '/design', titleKey: 'routes.design', accessibilityKey: 'accessibility.design', icon: colorPaletteOutline, focusedIcon: colorPalette, audience: 'hidden' },
  { name: 'profil', href: '/profil', titleKey: 'routes.profil', accessibilityKey: 'accessibility.profil', icon: personOutline, focusedIcon: person, audience: 'everyone' },
];

export type TabRoles = Pick<NavigationRoles, 'isAcademyManager' | 'isAdmin'>;

export function visibleTabs(roles: TabRoles, tabs: readonly TabDefinition[] = TABS): TabDefinition[] {
  return tabs.filter(
    (tab) =>
      tab.audience === 'everyone' ||
      (tab.audience === 'managers' && roles.isAcademyManager) ||
      (tab.audience === 'admins' && roles.isAdmin),
  );
}

/** Where pressing a tab leads: the management tab opens the overview on wide windows. */
export function tabHref(tab: TabDefinition, layoutMode: LayoutMode): string {
  if (tab.name === 'owner' && layoutMode !== 'mobile') return '/owner/dashboard';
  return tab.href;
}

export function focusedTabName(pathname: string, tabs: readonly TabDefinition[] = TABS): TabName | null {
  const path = pathname.length > 1 ? pathname.replace(/\/+$/, '') : pathname;
  return tabs.find((tab) => tab.href === path)?.name ?? null;
}

export const AGENDA_DOUBLE_PRESS_MS = 300;

export type TabPressAction = 'navigate' | 'openAcademySwitcher' | 'none';

interface TabPressInput {
  pressed: TabName;
  focused: TabName | null;
  now: number;
  /** Time of the previous press on the agenda tab, if any. */
  lastAgendaPressAt: number | null;
}

export function tabPressAction({ pressed, focused, now, lastAgendaPressAt }: TabPressInput): TabPressAction {
  if (pressed === 'index' && lastAgendaPressAt !== null && now - lastAgendaPressAt <= AGENDA_DOUBLE_PRESS_MS) {
    return 'openAcademySwitcher';
  }
  return pressed === focused ? 'none' : 'navigate';
}

/** Six or more tabs leave less room per label. */
export function tabLabelFontSize(tabCount: number): number {
  return tabCount >= 6 ? 9 : 10;
}

export function formatBadgeCount(count: number | undefined): string | null {
  if (count === undefined || !Number.isFinite(count) || count <= 0) return null;
  return count > 99 ? '99+' : String(Math.floor(count));
}
