// Page-side client of the desktop program's native dialogs, loaded on demand.
import { invoke } from '@/utils/platform';

export type DialogKind = 'info' | 'warning' | 'error';

export interface AskOptions {
  title?: string;
  kind?: DialogKind;
}

/** A native yes/no question; resolves true for yes. */
export async function ask(message: string, options: AskOptions = {}): Promise<boolean> {
  const answer = await invoke<unknown>('plugin:dialog|ask', { message, ...options });
  return answer === true;
}
