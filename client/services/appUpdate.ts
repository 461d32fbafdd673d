import { isDesktopShell } from '@/utils/platform';

// The question is French whatever the interface language: the shell's own
// texts are not translated.
const QUESTION_TITLE = 'Mise à jour disponible';

export function updateQuestion(version: string, notes: string | null | undefined): string {
  return `Une nouvelle version (${version}) est disponible.\n\n${notes ?? ''}`;
}

/**
 * The desktop program's self-update: asks the shell for a newer build, asks
 * the user, then installs it and restarts. Does nothing in a web browser and
 * never fails outward: a failed step ends the attempt silently until the next
 * start.
 */
export async function checkForAppUpdate(): Promise<void> {
  if (!isDesktopShell()) return;
  try {
    const [updater, dialog, process] = await Promise.all([
      import('@/services/desktop/updater'),
      import('@/services/desktop/dialog'),
      import('@/services/desktop/process'),
    ]);
    const update = await updater.check();
    if (!update) return;
    const accepted = await dialog.ask(updateQuestion(update.version, update.body), {
      title: QUESTION_TITLE,
      kind: 'info',
    });
    if (!accepted) return;
    await update.downloadAndInstall();
    await process.relaunch();
  } catch {
    // Silent by design: the user keeps working on the installed build.
  }
}
