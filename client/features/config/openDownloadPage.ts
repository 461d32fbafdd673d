import { Config } from '@/constants/Config';

/** Opens the page the program is obtained from, outside the app; the opener gets no handle on it. */
export function openDownloadPage(): void {
  window.open(Config.downloadPageUrl, '_blank', 'noopener,noreferrer');
}
