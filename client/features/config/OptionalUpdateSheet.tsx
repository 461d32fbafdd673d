import { useEffect, useId, useRef } from 'react';
import { sparkles } from 'ionicons/icons';
import { useTranslation } from 'react-i18next';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { H4 } from '@/components/ui/Text';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { openDownloadPage } from './openDownloadPage';
import styles from './VersionGate.module.css';

const TITLE_STYLE = { marginBottom: 12 };

export interface OptionalUpdateSheetProps {
  visible: boolean;
  onDismiss: () => void;
}

export function OptionalUpdateSheet({ visible, onDismiss }: OptionalUpdateSheetProps) {
  if (!visible) return null;
  return <Sheet onDismiss={onDismiss} />;
}

function Sheet({ onDismiss }: { onDismiss: () => void }) {
  const { t } = useTranslation();
  const titleId = useId();
  const messageId = useId();
  const card = useRef<HTMLDivElement>(null);

  useEscapeKey(onDismiss);

  useEffect(() => {
    card.current?.focus();
  }, []);

  const update = () => {
    openDownloadPage();
    onDismiss();
  };

  return (
    <div className={styles.backdrop}>
      <div
        ref={card}
        className={styles.card}
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={messageId}
        tabIndex={-1}
      >
        <div className={styles.iconCircleSmall}>
          <Icon icon={sparkles} size={48} />
        </div>
        <H4 id={titleId} style={TITLE_STYLE}>
          {t('common:config.optionalUpdate.title')}
        </H4>
        <p id={messageId} className={styles.message}>
          {t('common:config.optionalUpdate.defaultMessage')}
        </p>
        <div className={styles.sheetActions}>
          <Button variant="primary" size="large" fullWidth onClick={update}>
            {t('common:config.optionalUpdate.updateButton')}
          </Button>
          <button type="button" className={styles.textButton} onClick={onDismiss}>
            {t('common:buttons.later')}
          </button>
        </div>
      </div>
    </div>
  );
}
