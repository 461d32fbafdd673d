// Tells the desktop program when the first screen is on the display, so it can
// time its cold start. Nothing happens in a web browser.
import { invoke, isDesktopShell } from '@/utils/platform';

const FIRST_DRAW = 'plugin:startup|first_draw';

/**
 * A routed screen has content of its own: not only the empty frame shown
 * while its chunk loads, and not nothing (a screen that redirects).
 */
function screenDrawn(doc: Document): boolean {
  for (const screen of doc.querySelectorAll('[data-screen]')) {
    for (const child of screen.children) {
      if (child.getAttribute('aria-busy') !== 'true') return true;
    }
  }
  return false;
}

/** Reports once, after the first screen's content has been painted. */
export function reportFirstDraw(doc: Document = document): void {
  if (!isDesktopShell()) return;
  const report = () => {
    // The second frame starts after the first one, holding the screen, was painted.
    requestAnimationFrame(() =>
      requestAnimationFrame(() => {
        // An older program without the command refuses it; nothing depends on the answer.
        invoke(FIRST_DRAW).catch(() => undefined);
      }),
    );
  };
  if (screenDrawn(doc)) {
    report();
    return;
  }
  const observer = new MutationObserver(() => {
    if (!screenDrawn(doc)) return;
    observer.disconnect();
    report();
  });
  observer.observe(doc.body, { childList: true, subtree: true });
}
