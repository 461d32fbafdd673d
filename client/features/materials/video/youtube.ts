import { Config } from '@/constants/Config';

type Hosts = Pick<typeof Config.videoHosts, 'site' | 'short'>;

const escape = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const ID = '([A-Za-z0-9_-]{11})(?![A-Za-z0-9_-])';

function patterns(hosts: Hosts): RegExp[] {
  const site = escape(hosts.site);
  const watch = (host: string) => new RegExp(`^(?:https?://)?${host}/watch\\?(?:[^#\\s]*&)?v=${ID}`, 'i');
  return [
    watch(`(?:www\\.)?${site}`),
    new RegExp(`^(?:https?://)?(?:www\\.)?${escape(hosts.short)}/${ID}`, 'i'),
    watch(`m\\.${site}`),
  ];
}

/** The 11-character video id of a watch link, a short link or a mobile watch link; null otherwise. */
export function extractYouTubeVideoId(text: unknown, hosts: Hosts = Config.videoHosts): string | null {
  if (typeof text !== 'string' || !text.trim()) return null;
  const link = text.trim();
  for (const pattern of patterns(hosts)) {
    const match = pattern.exec(link);
    if (match) return match[1];
  }
  return null;
}

export function isValidYouTubeUrl(text: unknown, hosts: Hosts = Config.videoHosts): boolean {
  return extractYouTubeVideoId(text, hosts)?.length === 11;
}

export function getYouTubeThumbnailUrl(id: string, quality = 'hqdefault'): string {
  return `${Config.videoHosts.thumbnailUrl}/vi/${id}/${quality}.jpg`;
}

export function getThumbnailFromUrl(link: string, quality?: string): string | null {
  const id = extractYouTubeVideoId(link);
  return id ? getYouTubeThumbnailUrl(id, quality) : null;
}

export function youTubeEmbedUrl(id: string, autoplay = false): string {
  return `${Config.videoHosts.embedUrl}/embed/${id}?autoplay=${autoplay ? 1 : 0}&modestbranding=1&rel=0`;
}

/** What the material form accepts: empty, or a text naming the main site or the short-link host. */
export function namesVideoHost(text: string, hosts: Hosts = Config.videoHosts): boolean {
  const lower = text.toLowerCase();
  return lower.includes(hosts.site.toLowerCase()) || lower.includes(hosts.short.toLowerCase());
}
