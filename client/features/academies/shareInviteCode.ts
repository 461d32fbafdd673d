import { useTranslation } from 'react-i18next';
import { Alert } from '@/components/ui/alert/alertStore';
import { Toast } from '@/components/ui/toast/toastStore';
import { Config } from '@/constants/Config';
import { AnalyticsEvents, track } from '@/services/analytics';

const APP_NAME = 'Matwise';

/** The address a join code opens: the join screen with the code filled in. */
export function joinLink(webAppUrl: string, joinCode: string): string {
  return `${webAppUrl.replace(/\/+$/, '')}/join-academy?code=${encodeURIComponent(joinCode)}`;
}

/**
 * Shares an academy's join code through the system share sheet; where the
 * browser has none, the invitation text goes to the clipboard instead.
 */
export function useShareInviteCode() {
  const { t } = useTranslation('academy');
  return async (academy: { id: number; name: string; join_code?: string | null }) => {
    if (!academy.join_code) {
      Alert.alert(t('share.unavailable'));
      return;
    }
    const title = t('share.title', { appName: APP_NAME });
    const text = t('share.message', {
      appName: APP_NAME,
      academyName: academy.name,
      deeplink: joinLink(Config.webAppUrl, academy.join_code),
      joinCode: academy.join_code,
      appLink: Config.downloadPageUrl,
    });
    if (navigator.share) {
      try {
        await navigator.share({ title, text });
      } catch {
        return; // the sheet was closed without sharing
      }
    } else {
      try {
        await navigator.clipboard.writeText(text);
        Toast.show({ type: 'success', message: t('share.copied') });
      } catch {
        return;
      }
    }
    void track(AnalyticsEvents.ACADEMY_JOIN_CODE_SHARED, { academy_id: academy.id });
  };
}
