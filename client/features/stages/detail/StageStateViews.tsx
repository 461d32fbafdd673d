import { useTranslation } from 'react-i18next';
import { alertCircleOutline, searchOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import styles from './StageDetail.module.css';

export function StageLoadingView() {
  const { t } = useTranslation(['stages', 'common']);
  return (
    <div className={styles.screen}>
      <ModalHeader title={t('detail.fallbackTitle')} />
      <div className={styles.spinner} role="status" aria-busy aria-label={t('common:loading')} />
    </div>
  );
}

interface MessageProps {
  title: string;
  lines: string[];
  /** The address itself is wrong, rather than the workshop gone. */
  invalid?: boolean;
}

export function StageMessageView({ title, lines, invalid = false }: MessageProps) {
  const { t } = useTranslation(['stages', 'common']);
  const dismiss = useDismiss();
  return (
    <div className={styles.screen}>
      <ModalHeader title={t('detail.fallbackTitle')} />
      <div className={styles.stateView} role="alert">
        <Icon icon={invalid ? alertCircleOutline : searchOutline} size={56} color={invalid ? 'var(--color-error)' : 'var(--color-textSecondary)'} />
        <h1 className={styles.stateTitle}>{title}</h1>
        {lines.map((line) => (
          <p key={line} className={styles.stateText}>
            {line}
          </p>
        ))}
        <Button title={t('common:buttons.back')} variant="secondary" onClick={dismiss} />
      </div>
    </div>
  );
}
