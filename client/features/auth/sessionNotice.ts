import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { Alert } from '@/components/ui/alert/alertStore';
import { safeSessionStorage } from '@/components/ui/safeStorage';
import { SessionStorageKeys } from '@/constants/storageKeys';

// Ending a session restarts the client at /login with a full page load, which
// wipes anything drawn before it. A notice meant for the user is therefore
// left in the tab's session storage and shown by the sign-in screen after the
// restart. The copy in memory serves when session storage refuses the write
// and when a restart does not reload the page.

export type SessionNotice = 'sessionExpired';

const NOTICES: readonly string[] = ['sessionExpired'] satisfies SessionNotice[];

let inMemory: SessionNotice | null = null;

function isNotice(value: string | null): value is SessionNotice {
  return value !== null && NOTICES.includes(value);
}

export function leaveSessionNotice(notice: SessionNotice): void {
  inMemory = notice;
  safeSessionStorage.set(SessionStorageKeys.sessionNotice, notice);
}

/** The notice left for this start, once: taking it removes it. */
export function takeSessionNotice(): SessionNotice | null {
  const stored = safeSessionStorage.get(SessionStorageKeys.sessionNotice);
  safeSessionStorage.remove(SessionStorageKeys.sessionNotice);
  const notice = isNotice(stored) ? stored : inMemory;
  inMemory = null;
  return notice;
}

/** Shows the notice left by the end of the previous session, if any, in the in-page alert. */
export function useSessionNoticeAlert(): void {
  const { t } = useTranslation();
  useEffect(() => {
    if (takeSessionNotice() !== 'sessionExpired') return;
    Alert.alert(t('auth:sessionExpired.title'), t('auth:sessionExpired.message'), [{ text: t('common:buttons.ok') }]);
  }, [t]);
}
