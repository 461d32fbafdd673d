// Page-side client of the desktop program's process service, loaded on demand.
// The page may restart the program but not end it.
import { invoke } from '@/utils/platform';

export async function relaunch(): Promise<void> {
  await invoke('plugin:process|restart', {});
}
