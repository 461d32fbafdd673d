import { createContext, useCallback, useContext, useEffect, useState, useSyncExternalStore, type ReactNode } from 'react';
import {
  BADGE_NAMES,
  badgeSourceOf,
  badgeSourcesGeneration,
  NO_BADGES,
  subscribeToBadgeSources,
  type BadgeCounts,
  type BadgeName,
  type BadgeSource,
} from './badges';

const BadgeCountsContext = createContext<BadgeCounts>(NO_BADGES);

export function useBadgeCounts(): BadgeCounts {
  return useContext(BadgeCountsContext);
}

interface ProbeProps {
  name: BadgeName;
  source: BadgeSource;
  report: (name: BadgeName, count: number | undefined) => void;
}

// Each source runs in its own component, so its hooks are its own: a source
// registered or replaced later mounts a fresh probe instead of changing the
// hook order of the navigation that shows the count.
function BadgeProbe({ name, source, report }: ProbeProps) {
  const count = source();
  useEffect(() => {
    report(name, count);
  }, [name, count, report]);
  useEffect(() => () => report(name, undefined), [name, report]);
  return null;
}

/** Runs every registered count once for the whole signed-in frame. */
export function BadgeCountsProvider({ children }: { children: ReactNode }) {
  const generation = useSyncExternalStore(subscribeToBadgeSources, badgeSourcesGeneration, badgeSourcesGeneration);
  const [counts, setCounts] = useState<BadgeCounts>(NO_BADGES);
  const report = useCallback((name: BadgeName, count: number | undefined) => {
    setCounts((previous) => (previous[name] === count ? previous : { ...previous, [name]: count }));
  }, []);

  return (
    <BadgeCountsContext.Provider value={counts}>
      {BADGE_NAMES.map((name) => {
        const source = badgeSourceOf(name);
        return source ? <BadgeProbe key={`${name}:${generation}`} name={name} source={source} report={report} /> : null;
      })}
      {children}
    </BadgeCountsContext.Provider>
  );
}
