import { lazy, type ComponentType } from 'react';
import type { RouteObject } from 'react-router';
import { ScreenElement } from '@/components/layout/ScreenElement';
import { screenTextsReady } from '@/lib/i18n';
import { buildRouteTree, type LayoutNode, type Presentation, type RouteNode } from './routeTree';

type ScreenModule = { default: ComponentType };

export interface RouteHandle {
  file: string;
  presentation: Presentation;
}

export interface RouteModules {
  /** Containers, loaded with the main bundle: they draw the frames around every screen. */
  layouts: Record<string, ScreenModule>;
  /** Screens, each its own chunk, loaded when first shown. */
  screens: Record<string, () => Promise<ScreenModule>>;
}

function fileKey(keys: string[], file: string): string | undefined {
  return keys.find((key) => key.endsWith(`app/${file}.tsx`) || key === `${file}.tsx`);
}

export function buildRoutes(modules: RouteModules): { tree: LayoutNode; routes: RouteObject[] } {
  const layoutKeys = Object.keys(modules.layouts);
  const screenKeys = Object.keys(modules.screens);
  const tree = buildRouteTree([...layoutKeys, ...screenKeys]);

  const toRoute = (node: RouteNode): RouteObject | null => {
    if (node.kind === 'screen') {
      if (node.shadowedBy) return null;
      const key = fileKey(screenKeys, node.file);
      if (!key) return null;
      const load = modules.screens[key];
      // A screen is drawn once its code and the language's texts are both in.
      const Screen = lazy(() => Promise.all([load(), screenTextsReady()]).then(([module]) => module));
      const handle: RouteHandle = { file: node.file, presentation: node.presentation };
      const element = <ScreenElement screen={Screen} file={node.file} />;
      return node.index ? { index: true, element, handle } : { path: node.path, element, handle };
    }
    const layoutFile = node.dir ? `${node.dir}/_layout` : '_layout';
    const key = fileKey(layoutKeys, layoutFile);
    const Layout = key ? modules.layouts[key].default : null;
    const children = node.children.map(toRoute).filter((r): r is RouteObject => r !== null);
    return {
      path: node.path || undefined,
      element: Layout ? <Layout /> : undefined,
      children,
    };
  };

  return { tree, routes: [toRoute(tree)!] };
}

let appRoutes: ReturnType<typeof buildRoutes> | null = null;

/** The route table of the app/ folder, built once. */
export function getAppRoutes(): ReturnType<typeof buildRoutes> {
  appRoutes ??= buildRoutes({
    layouts: import.meta.glob<ScreenModule>('../app/**/_layout.tsx', { eager: true }),
    screens: import.meta.glob<ScreenModule>(['../app/**/*.tsx', '!../app/**/_layout.tsx', '!../app/**/*.test.tsx']),
  });
  return appRoutes;
}
