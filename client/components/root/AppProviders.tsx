import type { ReactNode } from 'react';
import { I18nextProvider } from 'react-i18next';
import { QueryClientProvider } from '@tanstack/react-query';
import i18n from '@/lib/i18n';
import { queryClient } from '@/lib/queryClient';
import { AuthProvider } from '@/features/auth/AuthProvider';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { AlertHost } from '@/components/ui/alert/AlertHost';
import { ToastHost } from '@/components/ui/toast/ToastHost';

/** Providers around every screen, outermost first. */
export function AppProviders({ children }: { children: ReactNode }) {
  return (
    <I18nextProvider i18n={i18n}>
      <QueryClientProvider client={queryClient}>
        <ThemeProvider>
          {/* The analytics client goes here, inside the theme. */}
          <AuthProvider>{children}</AuthProvider>
          <AlertHost />
          <ToastHost />
        </ThemeProvider>
      </QueryClientProvider>
    </I18nextProvider>
  );
}
