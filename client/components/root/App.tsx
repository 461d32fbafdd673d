import { useEffect, useState } from 'react';
import { RouterProvider } from 'react-router/dom';
import { AppProviders } from './AppProviders';
import { createAppRouter } from './appRouter';
import { loadStartupFonts } from './startup';
import { useStoresHydrated } from './useStoresHydrated';

const router = createAppRouter();

/** Draws nothing (the document's background) until fonts are settled and the stores are back. */
export function App() {
  const [fontsSettled, setFontsSettled] = useState(false);
  const hydrated = useStoresHydrated();

  useEffect(() => {
    let active = true;
    void loadStartupFonts().finally(() => {
      if (active) setFontsSettled(true);
    });
    return () => {
      active = false;
    };
  }, []);

  if (!fontsSettled || !hydrated) return null;
  return (
    <AppProviders>
      <RouterProvider router={router} />
    </AppProviders>
  );
}
