import { TABS, visibleTabs, type TabDefinition, type TabName, type TabRoles } from './tabs';

export interface SideNavigationItem {
  tab: TabDefinition;
  /** Where pressing the item leads. */
  target: string;
  /** Paths under this prefix keep the item active; its target unless given. */
  activePrefix: string;
}

const MAIN: readonly TabName[] = ['index', 'feed', 'discover', 'classement'];
const BOTTOM: readonly TabName[] = ['owner', 'admin', 'profil'];

function itemFor(tab: TabDefinition): SideNavigationItem {
  if (tab.name === 'owner') return { tab, target: '/owner/dashboard', activePrefix: '/owner' };
  return { tab, target: tab.href, activePrefix: tab.href };
}

function pick(names: readonly TabName[], shown: readonly TabDefinition[]): SideNavigationItem[] {
  return names.flatMap((name) => {
    const tab = shown.find((candidate) => candidate.name === name);
    return tab ? [itemFor(tab)] : [];
  });
}

/** The items of the side navigation: the tabs in the middle, management, administration and profile at the bottom. */
export function sideNavigationItems(roles: TabRoles, tabs: readonly TabDefinition[] = TABS) {
  const shown = visibleTabs(roles, tabs);
  return { main: pick(MAIN, shown), bottom: pick(BOTTOM, shown) };
}

export function isSideItemActive(item: SideNavigationItem, pathname: string): boolean {
  if (pathname === item.target) return true;
  if (item.target === '/' && pathname === '/index') return true;
  return item.activePrefix !== '/' && pathname.startsWith(item.activePrefix);
}

/** Below this width an expanded navigation leaves the owner area too little room. */
export const OWNER_AUTO_COLLAPSE_BELOW = 1535;

/** Opening the management area on a narrow desktop window folds the navigation away. */
export function collapsesOnPress(item: SideNavigationItem, windowWidth: number, isCollapsed: boolean): boolean {
  return item.tab.name === 'owner' && windowWidth < OWNER_AUTO_COLLAPSE_BELOW && !isCollapsed;
}
