import { useTranslation } from 'react-i18next';
import { Toast } from '@/components/ui/toast/toastStore';
import { Config } from '@/constants/Config';

/** The title, then on its own line the class's address in the web app. */
export function classShareText(title: string, webAppUrl: string, classId: number): string {
  return `${title}\n${webAppUrl.replace(/\/+$/, '')}/course-modal?id=${classId}`;
}

/** The system share sheet where there is one; elsewhere the text goes to the clipboard. */
export function useShareClass() {
  const { t } = useTranslation('classes');
  return async (title: string, classId: number) => {
    const text = classShareText(title, Config.webAppUrl, classId);
    if (navigator.share) {
      try {
        await navigator.share({ title, text });
      } catch {
        // The sheet was closed without sharing.
      }
      return;
    }
    try {
      await navigator.clipboard.writeText(text);
      Toast.show({ type: 'success', message: t('classScreen.share.copied') });
    } catch {
      Toast.show({ type: 'error', message: t('classScreen.share.failed') });
    }
  };
}
