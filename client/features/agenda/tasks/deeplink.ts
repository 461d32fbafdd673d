/** A task's link split into the route to open and its parameters. */
export interface TaskTarget {
  route: string;
  params: Record<string, string>;
}

function decode(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

/** "/attendance-modal?classId=12&academyId=3": pairs missing a key or a value are dropped. */
export function parseDeeplink(link: string): TaskTarget {
  const mark = link.indexOf('?');
  const route = mark === -1 ? link : link.slice(0, mark);
  const params: Record<string, string> = {};
  if (mark !== -1) {
    for (const pair of link.slice(mark + 1).split('&')) {
      const eq = pair.indexOf('=');
      if (eq <= 0 || eq === pair.length - 1) continue;
      params[decode(pair.slice(0, eq))] = decode(pair.slice(eq + 1));
    }
  }
  return { route, params };
}

/** The same target as an address the router opens. */
export function deeplinkPath({ route, params }: TaskTarget): string {
  const query = new URLSearchParams(params).toString();
  return query ? `${route}?${query}` : route;
}
