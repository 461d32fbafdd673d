import { useTranslation } from 'react-i18next';
import { alertCircleOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import shared from './Materials.module.css';

/** What the management screens show to a user without an active academy. */
export function NoAcademyMessage({ message }: { message?: string }) {
  const { t } = useTranslation(['materials', 'common']);
  return (
    <div className={shared.centered} role="alert">
      <Icon icon={alertCircleOutline} size={40} color="var(--color-error)" />
      <h2>{t('common:toast.error')}</h2>
      <p className={shared.muted}>{message ?? t('noAcademySection')}</p>
    </div>
  );
}
