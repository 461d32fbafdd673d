import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { Toast } from '@/components/ui/toast/toastStore';

export interface ToastApi {
  success: (message: string, title?: string) => void;
  error: (message: string, title?: string) => void;
  info: (message: string, title?: string) => void;
}

export function useToast(): ToastApi {
  const { t } = useTranslation();
  return useMemo(
    () => ({
      success: (message, title) => void Toast.show({ type: 'success', message, title: title ?? t('common:toast.success') }),
      error: (message, title) => void Toast.show({ type: 'error', message, title: title ?? t('common:toast.error') }),
      info: (message, title) => void Toast.show({ type: 'info', message, title: title ?? t('common:toast.info') }),
    }),
    [t],
  );
}
