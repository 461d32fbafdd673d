import type { ReactNode } from 'react';
import { I18nextProvider } from 'react-i18next';
import { QueryClientProvider } from '@tanstack/react-query';
import i18n from '@/lib/i18n';
import { queryClient } from '@/lib/queryClient';
import { SessionProvider } from '@/hooks/session/useSession';

/** Providers around every screen, outermost first. */
export function AppProviders({ children }: { children: ReactNode }) {
  return (
    <I18nextProvider i18n={i18n}>
      <QueryClientProvider client={queryClient}>
        {/* THEME SLOT: the theme provider with the themed in-page alert, then the analytics client, go here. */}
        <SessionProvider>{children}</SessionProvider>
      </QueryClientProvider>
    </I18nextProvider>
  );
}
