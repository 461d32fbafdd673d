import type { HomeViewMode } from '@/stores/designStore';

export const VIEW_MODES: readonly HomeViewMode[] = ['day', 'week', 'month'];

/** Teachers who never chose land on the week; everyone else on the mode stored (the day by default). */
export function effectiveViewMode(input: {
  homeViewMode: HomeViewMode;
  hasSetHomeViewMode: boolean;
  isOwner: boolean;
  isProfessor: boolean;
}): HomeViewMode {
  if (!input.hasSetHomeViewMode && (input.isOwner || input.isProfessor)) return 'week';
  return VIEW_MODES.includes(input.homeViewMode) ? input.homeViewMode : 'day';
}
