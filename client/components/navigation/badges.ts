// Counts shown on navigation entries. A feature that owns a count plugs its
// hook in once, at import time (`registerBadgeSource('pendingTasks', usePendingTasksCount)`);
// until it does, the entry shows no badge. Every name always calls exactly one
// hook, so the order of hook calls stays the same from one draw to the next.

export type BadgeName =
  /** Pending tasks of the agenda. */
  | 'pendingTasks'
  /** Unread posts of the academy feed. */
  | 'unreadFeed'
  /** Everything waiting for the academy's managers (management tab). */
  | 'owner'
  /** Members awaiting approval. */
  | 'pendingApproval'
  /** Students whose ratings need attention. */
  | 'attention'
  /** Subscriptions waiting for a payment to be validated. */
  | 'pendingPayments'
  /** Shop orders not handled yet. */
  | 'pendingOrders';

export const BADGE_NAMES: readonly BadgeName[] = [
  'pendingTasks',
  'unreadFeed',
  'owner',
  'pendingApproval',
  'attention',
  'pendingPayments',
  'pendingOrders',
];

/** `undefined` while the count is loading or where nothing provides it. */
export type BadgeSource = () => number | undefined;

export type BadgeCounts = Record<BadgeName, number | undefined>;

const sources = new Map<BadgeName, BadgeSource>();
const listeners = new Set<() => void>();
let generation = 0;

function changed(): void {
  generation += 1;
  for (const listener of listeners) listener();
}

/** A source may be registered late (a chunk loaded on demand): the counts pick it up then. */
export function registerBadgeSource(name: BadgeName, source: BadgeSource): void {
  sources.set(name, source);
  changed();
}

/** For tests: forget every registered source. */
export function clearBadgeSources(): void {
  sources.clear();
  changed();
}

export function badgeSourceOf(name: BadgeName): BadgeSource | undefined {
  return sources.get(name);
}

export function subscribeToBadgeSources(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function badgeSourcesGeneration(): number {
  return generation;
}

export const NO_BADGES: BadgeCounts = {
  pendingTasks: undefined,
  unreadFeed: undefined,
  owner: undefined,
  pendingApproval: undefined,
  attention: undefined,
  pendingPayments: undefined,
  pendingOrders: undefined,
};
