import { isPlaceholderScreen, PLACEHOLDER_ROUTE } from '@/components/screens/PlaceholderScreen';
import { routeFileName } from './routeTree';

// Lists the screens that still stand in for screens not built yet, and checks
// that each names its own route (a copied file would show the wrong one).
const screens = import.meta.glob<{ default: unknown }>(['../app/**/*.tsx', '!../app/**/_layout.tsx', '!../app/**/*.test.tsx']);

describe('placeholder screens', () => {
  it('each names the route of its own file', async () => {
    const loaded = await Promise.all(
      Object.entries(screens).map(async ([key, load]) => ({ key, screen: (await load()).default })),
    );
    const placeholders: string[] = [];
    for (const { key, screen } of loaded) {
      if (!isPlaceholderScreen(screen)) continue;
      expect(screen[PLACEHOLDER_ROUTE]).toBe(routeFileName(key));
      placeholders.push(screen[PLACEHOLDER_ROUTE]);
    }
    console.info(`${placeholders.length} routes still drawn by a placeholder:\n  ${placeholders.sort().join('\n  ')}`);
    expect(placeholders.length).toBeLessThan(Object.keys(screens).length);
    // Importing every screen module is the slow part, more so as real screens replace placeholders.
  }, 60_000);
});
