import { useSyncExternalStore } from 'react';

/**
 * Where the active academy's own theme variant lives. The profile store owns
 * that table; it connects itself here so the theme does not depend on it.
 */
export interface AcademyThemeSource {
  subscribe: (listener: () => void) => () => void;
  /** The active academy's recorded variant, or undefined without an academy or a record. */
  getActiveAcademyVariant: () => string | undefined;
  /** Records the variant for the active academy; does nothing without one. */
  setActiveAcademyVariant: (variant: string) => void;
}

const noSource: AcademyThemeSource = {
  subscribe: () => () => {},
  getActiveAcademyVariant: () => undefined,
  setActiveAcademyVariant: () => {},
};

let source: AcademyThemeSource = noSource;
const sourceListeners = new Set<() => void>();

export function connectAcademyThemeSource(next: AcademyThemeSource | null): void {
  source = next ?? noSource;
  sourceListeners.forEach((listener) => listener());
}

function subscribe(listener: () => void): () => void {
  let unsubscribeSource = source.subscribe(listener);
  const onSourceChange = () => {
    unsubscribeSource();
    unsubscribeSource = source.subscribe(listener);
    listener();
  };
  sourceListeners.add(onSourceChange);
  return () => {
    sourceListeners.delete(onSourceChange);
    unsubscribeSource();
  };
}

export function useAcademyThemeVariant(): string | undefined {
  return useSyncExternalStore(
    subscribe,
    () => source.getActiveAcademyVariant(),
    () => undefined,
  );
}

export function recordAcademyThemeVariant(variant: string): void {
  source.setActiveAcademyVariant(variant);
}
