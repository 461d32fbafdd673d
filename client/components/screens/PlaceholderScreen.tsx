import type { ComponentType, ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useLocation } from 'react-router';
import { MODAL_TITLE_KEYS, routeTitleKey } from '@/hooks/layout/pageTitle';
import styles from './PlaceholderScreen.module.css';

/** Marks a screen file that still stands in for a screen not built yet. */
export const PLACEHOLDER_ROUTE = Symbol.for('matwise.placeholderRoute');

export type PlaceholderComponent = ComponentType & { [PLACEHOLDER_ROUTE]: string };

export function isPlaceholderScreen(component: unknown): component is PlaceholderComponent {
  return typeof component === 'function' && PLACEHOLDER_ROUTE in component;
}

interface PlaceholderScreenProps {
  /** The route file, e.g. "(app)/owner/classes/[id]/edit". */
  route: string;
  /** A way on to a finished screen this one will lead to, until it is built. */
  children?: ReactNode;
}

export function PlaceholderScreen({ route, children }: PlaceholderScreenProps) {
  const { t } = useTranslation();
  const { pathname } = useLocation();
  const routeTitle = routeTitleKey(pathname);
  const titleKey = MODAL_TITLE_KEYS[route] ?? (routeTitle ? `navigation:${routeTitle}` : null);
  return (
    <div className={styles.screen} data-testid="placeholder-screen" data-route={route}>
      <span className={styles.badge}>{t('navigation:placeholder.badge')}</span>
      {titleKey && <h1 className={styles.title}>{t(titleKey)}</h1>}
      <code className={styles.route}>/{route}</code>
      <p className={styles.description}>{t('navigation:placeholder.description')}</p>
      {children}
    </div>
  );
}

/** One-line screen files: `export default placeholderScreen('(app)/feed')`. */
export function placeholderScreen(route: string, Extra?: ComponentType): PlaceholderComponent {
  const Screen = () => <PlaceholderScreen route={route}>{Extra ? <Extra /> : null}</PlaceholderScreen>;
  Screen.displayName = `Placeholder(${route})`;
  return Object.assign(Screen, { [PLACEHOLDER_ROUTE]: route });
}
