import {
  addCircleOutline,
  albumsOutline,
  alertCircleOutline,
  barChartOutline,
  businessOutline,
  calendarOutline,
  createOutline,
  homeOutline,
  libraryOutline,
  locationOutline,
  medalOutline,
  peopleOutline,
  personOutline,
  podiumOutline,
  pricetagOutline,
  pricetagsOutline,
  ribbonOutline,
  schoolOutline,
  settingsOutline,
  starOutline,
  storefrontOutline,
} from 'ionicons/icons';
import { isForRoles, type Audience, type NavigationRoles } from '@/components/navigation/roles';

export type PaletteCommandKind = 'navigation' | 'action';

export interface PaletteCommand {
  id: string;
  kind: PaletteCommandKind;
  /** Key in the "commandPalette" namespace. */
  labelKey: string;
  icon: string;
  target: string;
  /** Words people type for it, in the languages they type them in, without accents. */
  keywords: readonly string[];
  audience: Audience;
}

function nav(id: string, labelKey: string, icon: string, target: string, keywords: string[], audience: Audience): PaletteCommand {
  return { id, kind: 'navigation', labelKey, icon, target, keywords, audience };
}

function action(id: string, labelKey: string, icon: string, target: string, keywords: string[], audience: Audience): PaletteCommand {
  return { id, kind: 'action', labelKey, icon, target, keywords, audience };
}

export const PALETTE_COMMANDS: readonly PaletteCommand[] = [
  nav('nav-agenda', 'items.agenda', calendarOutline, '/', ['agenda', 'schedule', 'cours', 'classes'], 'everyone'),
  nav('nav-academy', 'items.academy', peopleOutline, '/feed', ['academy', 'feed', 'actualites', 'news'], 'everyone'),
  nav('nav-discover', 'items.discover', medalOutline, '/discover', ['discover', 'competitions', 'events'], 'everyone'),
  nav('nav-ranking', 'items.ranking', podiumOutline, '/classement', ['ranking', 'classement', 'leaderboard'], 'everyone'),
  nav('nav-profile', 'items.profile', personOutline, '/profil', ['profile', 'profil', 'account'], 'everyone'),
  nav('nav-stages', 'items.stages', calendarOutline, '/stages', ['workshops', 'stages', 'seminaires', 'seminars'], 'everyone'),
  nav('nav-library', 'items.library', libraryOutline, '/supports', ['library', 'bibliotheque', 'techniques', 'videos'], 'everyone'),

  nav('nav-dashboard', 'items.dashboard', homeOutline, '/owner/dashboard', ['dashboard', 'tableau de bord', 'gestion'], 'managers'),
  nav('nav-academy-edit', 'items.academyEdit', businessOutline, '/owner/academy-edit', ['academy', 'edit', 'modifier', 'academie'], 'managers'),
  nav('nav-users', 'items.users', peopleOutline, '/owner/users', ['users', 'membres', 'members', 'eleves', 'students'], 'managers'),
  nav('nav-classes', 'items.classes', calendarOutline, '/owner/classes', ['classes', 'cours', 'recurrence'], 'managers'),
  nav('nav-graduations', 'items.graduationPaths', ribbonOutline, '/owner/graduation-paths', ['graduations', 'grades', 'ceintures', 'belts'], 'managers'),
  nav('nav-materials', 'items.materials', libraryOutline, '/owner/materials', ['materials', 'supports', 'library'], 'managers'),
  nav('nav-tags', 'items.tags', pricetagsOutline, '/owner/tags', ['tags', 'etiquettes', 'labels'], 'managers'),
  nav('nav-attention', 'items.attention', alertCircleOutline, '/owner/attention', ['attention', 'alerts', 'alertes'], 'managers'),
  nav('nav-ratings', 'items.ratings', starOutline, '/owner/ratings', ['ratings', 'notes', 'reviews'], 'managers'),
  nav('nav-statistics', 'items.statistics', barChartOutline, '/owner/statistics', ['statistics', 'statistiques', 'stats'], 'managers'),
  nav('nav-addresses', 'items.addresses', locationOutline, '/owner/addresses', ['addresses', 'lieux', 'locations'], 'managers'),
  nav('nav-products', 'items.products', storefrontOutline, '/owner/products', ['products', 'produits', 'shop', 'boutique'], 'managers'),

  nav('nav-admin', 'items.admin', settingsOutline, '/admin', ['admin', 'administration'], 'admins'),
  nav('nav-admin-academies', 'items.adminAcademies', schoolOutline, '/admin/academies', ['admin', 'academies'], 'admins'),
  nav('nav-admin-users', 'items.adminUsers', peopleOutline, '/admin/users', ['admin', 'users', 'utilisateurs'], 'admins'),
  nav('nav-admin-classes', 'items.adminClasses', calendarOutline, '/admin/classes', ['admin', 'classes', 'cours'], 'admins'),
  nav('nav-admin-stages', 'items.adminStages', albumsOutline, '/admin/stages', ['admin', 'stages'], 'admins'),

  action('act-create-class', 'items.createClass', addCircleOutline, '/class-form', ['create', 'class', 'creer', 'cours'], 'owners'),
  action('act-create-stage', 'items.createStage', pricetagOutline, '/stage-form', ['create', 'stage', 'creer', 'event'], 'owners'),
  action('act-create-post', 'items.createPost', createOutline, '/create-post', ['create', 'post', 'publication', 'publier'], 'owners'),

  action('act-edit-profile', 'items.editProfile', personOutline, '/edit-profile', ['edit', 'profile', 'modifier', 'profil'], 'everyone'),
];

export function commandsForRoles(roles: NavigationRoles, commands: readonly PaletteCommand[] = PALETTE_COMMANDS): PaletteCommand[] {
  return commands.filter((command) => isForRoles(command.audience, roles));
}

/**
 * A blank query keeps everything; otherwise a command stays when its label (as
 * shown) or one of its keywords contains the trimmed query, case aside.
 */
export function filterCommands(
  commands: readonly PaletteCommand[],
  query: string,
  labelOf: (command: PaletteCommand) => string,
): PaletteCommand[] {
  const needle = query.trim().toLowerCase();
  if (!needle) return [...commands];
  return commands.filter(
    (command) =>
      labelOf(command).toLowerCase().includes(needle) ||
      command.keywords.some((keyword) => keyword.toLowerCase().includes(needle)),
  );
}
