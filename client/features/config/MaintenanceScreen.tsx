import { construct } from 'ionicons/icons';
import { useTranslation } from 'react-i18next';
import { GateCover } from './GateCover';

export interface MaintenanceScreenProps {
  visible: boolean;
  /** The service's own message; the default text stands in when it is empty. */
  message?: string | null;
}

export function MaintenanceScreen({ visible, message }: MaintenanceScreenProps) {
  const { t } = useTranslation();
  if (!visible) return null;
  return (
    <GateCover
      icon={construct}
      title={t('common:config.maintenance.title')}
      message={message || t('common:config.maintenance.defaultMessage')}
    />
  );
}
