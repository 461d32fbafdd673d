// Page-side client of the desktop program's self-updater. Loaded on demand by
// the update check, so browsers never download it.
import { invoke } from '@/utils/platform';

/** The update record the shell answers after a check that found a newer build. */
export interface UpdateRecord {
  /** Handle to the pending update held by the shell. */
  rid: number;
  currentVersion: string;
  version: string;
  date?: string | null;
  /** The manifest's release notes. */
  body?: string | null;
  rawJson: Record<string, unknown>;
}

export interface Update extends UpdateRecord {
  downloadAndInstall(): Promise<void>;
}

let nextChannelId = 1;

/**
 * The progress channel the install command expects. The client shows nothing
 * while the package downloads, so the channel has no listener behind it.
 */
function progressChannel(): string {
  return `__CHANNEL__:${nextChannelId++}`;
}

function isUpdateRecord(value: unknown): value is UpdateRecord {
  if (!value || typeof value !== 'object') return false;
  const record = value as Partial<UpdateRecord>;
  return record.rid !== undefined && typeof record.version === 'string';
}

/** Asks the shell for a newer published build; null when there is none. */
export async function check(): Promise<Update | null> {
  const answer = await invoke<unknown>('plugin:updater|check', {});
  if (answer === null || answer === undefined) return null;
  if (!isUpdateRecord(answer)) throw new Error('The update check answered an unexpected record');
  const record = answer;
  return {
    ...record,
    downloadAndInstall: async () => {
      await invoke('plugin:updater|download_and_install', { rid: record.rid, onEvent: progressChannel() });
    },
  };
}
