// Route title keys (namespace "navigation") by path; a path without its own
// entry takes the longest entry that prefixes it ("/owner/classes/12/edit" is
// titled as "/owner/classes"). "/" only titles "/" itself.
export const ROUTE_TITLE_KEYS: Readonly<Record<string, string>> = {
  '/': 'routes.index',
  '/feed': 'routes.feed',
  '/classement': 'routes.classement',
  '/profil': 'routes.profil',
  '/owner': 'routes.owner',
  '/admin': 'routes.admin',
  '/login': 'routes.login',
  '/signup': 'routes.signup',
  '/discover': 'routes.discover',
  '/design': 'routes.design',
  '/owner/users': 'routes.ownerUsers',
  '/owner/classes': 'routes.ownerClasses',
  '/owner/stages': 'routes.ownerStages',
  '/owner/materials': 'routes.ownerMaterials',
  '/owner/addresses': 'routes.ownerAddresses',
  '/owner/statistics': 'routes.ownerStatistics',
  '/owner/academy-edit': 'routes.ownerAcademyEdit',
  '/owner/products': 'routes.ownerProducts',
  '/owner/attention': 'routes.ownerAttention',
  '/owner/ratings': 'routes.ownerRatings',
  '/admin/academies': 'routes.adminAcademies',
  '/admin/users': 'routes.adminUsers',
  '/admin/classes': 'routes.adminClasses',
  '/admin/stages': 'routes.adminStages',
  '/admin/competitions': 'routes.adminCompetitions',
};

export function routeTitleKey(pathname: string): string | null {
  const exact = ROUTE_TITLE_KEYS[pathname];
  if (exact) return exact;
  let best: string | null = null;
  for (const path of Object.keys(ROUTE_TITLE_KEYS)) {
    if (path === '/' || !pathname.startsWith(path)) continue;
    if (!best || path.length > best.length) best = path;
  }
  return best ? ROUTE_TITLE_KEYS[best] : null;
}

export function composePageTitle(appName: string, routeTitle: string | null): string {
  return routeTitle ? `${appName} - ${routeTitle}` : appName;
}

/** Root modal screens that carry a title, by route file. */
export const MODAL_TITLE_KEYS: Readonly<Record<string, string>> = {
  'attendance-stats/[id]': 'navigation:modals.attendanceStats',
  'user-classes/[id]': 'navigation:modals.userClasses',
  'fighter-profile/[id]': 'navigation:modals.fighterProfile',
  'competition-stats/[id]': 'navigation:modals.competitionStats',
  'graduation-history/[id]': 'profile:graduationHistory.pageTitle',
  'rating-prompt-modal': 'navigation:modals.materialPromptRate',
};
