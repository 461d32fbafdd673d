/** The pictures to show, from the route's parameters; unreadable JSON shows none. */
export function parseImageViewerParams(params: URLSearchParams): { urls: string[]; initialIndex: number } {
  let urls: string[] = [];
  const list = params.get('imageUrls');
  if (list) {
    try {
      const parsed: unknown = JSON.parse(list);
      if (Array.isArray(parsed)) urls = parsed.filter((url): url is string => typeof url === 'string' && url.length > 0);
    } catch {
      urls = [];
    }
  } else {
    const single = params.get('imageUrl');
    if (single) urls = [single];
  }
  const requested = Number.parseInt(params.get('initialIndex') ?? '0', 10);
  const initialIndex = Number.isFinite(requested) ? Math.min(Math.max(0, requested), Math.max(0, urls.length - 1)) : 0;
  return { urls, initialIndex };
}
