import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { ellipsisHorizontal, qrCodeOutline } from 'ionicons/icons';
import { Button, type ButtonVariant } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { QR_SCAN_HREF, qrDisplayHref, type MainButton } from './mainButton';
import styles from './CourseModal.module.css';

interface Props {
  button: MainButton;
  classId: number;
  title: string;
  busy: boolean;
  onAction: () => void;
  /** Absent when the user has no manager action. */
  onMore?: () => void;
}

const VARIANTS: Partial<Record<string, ButtonVariant>> = { leave: 'outline-destructive' };

export function ClassFooter({ button, classId, title, busy, onAction, onMore }: Props) {
  const { t } = useTranslation('classes');
  const navigate = useNavigate();
  const qrHref = button.qr === 'scan' ? QR_SCAN_HREF : button.qr === 'display' ? qrDisplayHref(classId, title) : null;
  return (
    <div className={styles.footer}>
      <div className={styles.footerInner}>
        <div className={styles.footerMain}>
          <Button
            title={t(`classScreen.main.${button.label}`)}
            variant={button.action ? (VARIANTS[button.label] ?? 'primary') : 'secondary'}
            size="large"
            fullWidth
            disabled={button.disabled}
            loading={busy && button.action !== null}
            onClick={onAction}
          />
        </div>
        {qrHref ? (
          <button type="button" className={styles.squareButton} aria-label={t(button.qr === 'scan' ? 'classScreen.qr.scan' : 'classScreen.qr.display')} onClick={() => navigate(qrHref)}>
            <Icon icon={qrCodeOutline} size={24} />
          </button>
        ) : null}
        {onMore ? (
          <button type="button" className={styles.squareButton} aria-label={t('classActions.more')} onClick={onMore}>
            <Icon icon={ellipsisHorizontal} size={24} />
          </button>
        ) : null}
      </div>
    </div>
  );
}
