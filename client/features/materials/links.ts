/** A link as stored and opened: "https://" in front when it names no http(s) scheme. */
export function withScheme(link: string): string {
  const text = link.trim();
  if (!text) return '';
  return /^https?:\/\//i.test(text) ? text : `https://${text}`;
}

/** Opens a link in a new browser window, never with access back to this page. */
export function openExternalLink(link: string): void {
  const address = withScheme(link);
  if (address) window.open(address, '_blank', 'noopener,noreferrer');
}
