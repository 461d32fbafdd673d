import { download } from 'ionicons/icons';
import { useTranslation } from 'react-i18next';
import { Button } from '@/components/ui/Button';
import { GateCover } from './GateCover';
import { openDownloadPage } from './openDownloadPage';

export interface MandatoryUpdateScreenProps {
  visible: boolean;
}

/** Stays after the button is pressed: only a check that finds the client current removes it. */
export function MandatoryUpdateScreen({ visible }: MandatoryUpdateScreenProps) {
  const { t } = useTranslation();
  if (!visible) return null;
  return (
    <GateCover
      icon={download}
      title={t('common:config.mandatoryUpdate.title')}
      message={t('common:config.mandatoryUpdate.defaultMessage')}
    >
      <Button variant="primary" size="large" fullWidth onClick={openDownloadPage}>
        {t('common:config.mandatoryUpdate.button')}
      </Button>
    </GateCover>
  );
}
