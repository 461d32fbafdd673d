// Turns the file names under app/ into a route tree. Pure: no React, no glob,
// so the naming rules can be tested on plain lists of file names.
//
//   _layout        container of its folder
//   (group)        structures the tree, adds no path segment
//   [id]           path parameter ":id"
//   index          the folder's own path
//   +not-found     matches every path nothing else matches

export type Presentation =
  | 'stack'
  | 'tab'
  | 'modal'
  | 'fullScreenModal'
  | 'transparentModal';

export interface ScreenNode {
  kind: 'screen';
  /** File name relative to app/, without extension: "(app)/owner/classes/[id]/edit". */
  file: string;
  /** Path relative to the enclosing container, React Router style ("classes/:id/edit"). */
  path: string;
  index: boolean;
  /** Absolute path the screen answers ("/owner/classes/:id/edit", "*" for not-found). */
  fullPath: string;
  presentation: Presentation;
  /** Set when an earlier screen already answers the same path; such a screen is not routed. */
  shadowedBy?: string;
}

export interface LayoutNode {
  kind: 'layout';
  /** Folder relative to app/ ("" for the root container). */
  dir: string;
  /** Path relative to the parent container ("" when the folder adds no segment). */
  path: string;
  fullPath: string;
  children: RouteNode[];
}

export type RouteNode = ScreenNode | LayoutNode;

const LAYOUT = '_layout';
const NOT_FOUND = '+not-found';

// Root screens that are not modals: the fallback and the plain environment screen.
const ROOT_STACK_SCREENS = new Set([NOT_FOUND, 'environment-switcher']);
// The sign-in group shows its policy pages as modals over the sign-in screens.
const GROUP_MODALS = new Set(['(auth)/privacy-policy', '(auth)/terms-of-service']);
const SPECIAL_MODALS: Record<string, Presentation> = {
  'owner-setup': 'fullScreenModal',
  'image-viewer': 'transparentModal',
};

export function isGroupSegment(segment: string): boolean {
  return /^\(.+\)$/.test(segment);
}

function toPathSegment(segment: string): string | null {
  if (isGroupSegment(segment)) return null;
  const param = /^\[(.+)\]$/.exec(segment);
  if (param) return `:${param[1]}`;
  return segment;
}

function joinPath(...parts: string[]): string {
  const joined = parts.filter(Boolean).join('/');
  return joined;
}

function absolute(base: string, relative: string): string {
  const joined = joinPath(base.replace(/^\/+|\/+$/g, ''), relative);
  return `/${joined}`;
}

/** Strips the folder prefix and the extension; drops tests and non-screen files. */
export function routeFileName(key: string): string | null {
  const match = /^(?:.*\/)?app\/(.+)\.tsx$/.exec(key) ?? /^(.+)\.tsx$/.exec(key);
  if (!match) return null;
  const name = match[1];
  if (/\.test$/.test(name)) return null;
  const base = name.split('/').pop()!;
  // Other underscore files (helpers beside screens) are not routes.
  if (base.startsWith('_') && base !== LAYOUT) return null;
  return name;
}

function presentationOf(file: string): Presentation {
  const segments = file.split('/');
  if (GROUP_MODALS.has(file)) return 'modal';
  if (segments.some((s) => s === '(tabs)')) return 'tab';
  if (segments.some(isGroupSegment)) return 'stack';
  const first = segments[0];
  if (segments.length === 1 && ROOT_STACK_SCREENS.has(first)) return 'stack';
  return SPECIAL_MODALS[first] ?? 'modal';
}

/**
 * Children order decides which screen wins when two answer the same path:
 * route groups come first (alphabetically, so "(app)" before "(auth)"), which
 * makes "/" the agenda tab and "/owner" the management tab.
 */
function compareNodes(a: RouteNode, b: RouteNode): number {
  const nameOf = (n: RouteNode) => (n.kind === 'layout' ? n.dir : n.file).split('/').pop()!;
  const rank = (n: RouteNode) => {
    if (n.kind === 'screen' && n.fullPath === '*') return 3;
    if (n.kind === 'layout' && isGroupSegment(nameOf(n))) return 0;
    return n.kind === 'screen' ? 1 : 2;
  };
  return rank(a) - rank(b) || nameOf(a).localeCompare(nameOf(b));
}

export function buildRouteTree(fileKeys: readonly string[]): LayoutNode {
  const files = fileKeys.map(routeFileName).filter((f): f is string => f !== null);
  const layoutDirs = new Set(
    files.filter((f) => f === LAYOUT || f.endsWith(`/${LAYOUT}`)).map((f) => f.slice(0, -LAYOUT.length).replace(/\/$/, '')),
  );
  if (!layoutDirs.has('')) layoutDirs.add('');

  const enclosingLayout = (dir: string): string => {
    let current = dir;
    for (;;) {
      if (layoutDirs.has(current)) return current;
      if (current === '') return '';
      const slash = current.lastIndexOf('/');
      current = slash < 0 ? '' : current.slice(0, slash);
    }
  };
  const parentDir = (dir: string) => (dir.includes('/') ? dir.slice(0, dir.lastIndexOf('/')) : '');
  const relativeSegments = (fromDir: string, to: string) =>
    (fromDir === '' ? to : to.slice(fromDir.length + 1)).split('/').filter(Boolean);
  const relativePath = (segments: string[]) =>
    segments.map(toPathSegment).filter((s): s is string => s !== null).join('/');

  const layouts = new Map<string, LayoutNode>();
  const layoutFor = (dir: string): LayoutNode => {
    const existing = layouts.get(dir);
    if (existing) return existing;
    if (dir === '') {
      const root: LayoutNode = { kind: 'layout', dir: '', path: '/', fullPath: '/', children: [] };
      layouts.set('', root);
      return root;
    }
    const parent = layoutFor(enclosingLayout(parentDir(dir)));
    const path = relativePath(relativeSegments(parent.dir, dir));
    const node: LayoutNode = {
      kind: 'layout',
      dir,
      path,
      fullPath: absolute(parent.fullPath, path),
      children: [],
    };
    parent.children.push(node);
    layouts.set(dir, node);
    return node;
  };

  for (const dir of [...layoutDirs].sort()) layoutFor(dir);

  for (const file of files) {
    const segments = file.split('/');
    const base = segments[segments.length - 1];
    if (base === LAYOUT) continue;
    const parent = layoutFor(enclosingLayout(segments.slice(0, -1).join('/')));
    const rel = relativeSegments(parent.dir, file);
    const last = rel[rel.length - 1];
    let node: ScreenNode;
    if (last === NOT_FOUND) {
      node = { kind: 'screen', file, path: '*', index: false, fullPath: '*', presentation: presentationOf(file) };
    } else {
      const isIndex = last === 'index';
      const path = relativePath(isIndex ? rel.slice(0, -1) : rel);
      node = {
        kind: 'screen',
        file,
        path,
        index: isIndex && path === '',
        fullPath: absolute(parent.fullPath, path),
        presentation: presentationOf(file),
      };
    }
    parent.children.push(node);
  }

  const sortTree = (layout: LayoutNode) => {
    layout.children.sort(compareNodes);
    for (const child of layout.children) if (child.kind === 'layout') sortTree(child);
  };
  const root = layoutFor('');
  sortTree(root);

  // A path answered twice goes to the first screen in tree order.
  const claimed = new Map<string, string>();
  const claim = (layout: LayoutNode) => {
    for (const child of layout.children) {
      if (child.kind === 'layout') {
        claim(child);
        continue;
      }
      const owner = claimed.get(child.fullPath);
      if (owner) child.shadowedBy = owner;
      else claimed.set(child.fullPath, child.file);
    }
  };
  claim(root);
  return root;
}

export function listScreens(tree: LayoutNode): ScreenNode[] {
  const out: ScreenNode[] = [];
  const walk = (layout: LayoutNode) => {
    for (const child of layout.children) {
      if (child.kind === 'layout') walk(child);
      else out.push(child);
    }
  };
  walk(tree);
  return out;
}

export function listLayouts(tree: LayoutNode): LayoutNode[] {
  const out: LayoutNode[] = [tree];
  for (const child of tree.children) if (child.kind === 'layout') out.push(...listLayouts(child));
  return out;
}

export function isModalPresentation(presentation: Presentation | undefined): boolean {
  return presentation === 'modal' || presentation === 'fullScreenModal' || presentation === 'transparentModal';
}
