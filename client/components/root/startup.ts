// Start-up steps that must settle before anything is drawn.

/** Faces the first screens need at once; the brand faces swap in when they arrive. */
const STARTUP_FONTS = ['16px SpaceMono'];

export type StartupWarning = (message: string, detail: string) => void;

// The crash reporter takes over once telemetry is wired; until then the console keeps the warning.
let reportWarning: StartupWarning = (message, detail) => console.warn(message, detail);

export function setStartupWarningReporter(reporter: StartupWarning): void {
  reportWarning = reporter;
}

/** Resolves when the fonts have loaded or failed; a failure is reported, never thrown. */
export async function loadStartupFonts(fonts: FontFaceSet | undefined = document.fonts): Promise<void> {
  if (!fonts) return;
  const results = await Promise.allSettled(STARTUP_FONTS.map((font) => fonts.load(font)));
  for (const result of results) {
    if (result.status === 'rejected') {
      reportWarning('Font loading failed on web', String(result.reason));
    }
  }
}
