import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { close } from 'ionicons/icons';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { IconButton } from './IconButton';
import { useDismiss } from './navigation';
import { H4 } from './Text';
import { fontStack } from '@/constants/Theme';
import styles from './ModalHeader.module.css';

const BOLD_DISPLAY = { fontFamily: fontStack('display', 700), fontWeight: 700 } as const;

export interface ModalHeaderProps {
  title: string;
  onClose?: () => void;
  showBorder?: boolean;
  rightElement?: ReactNode;
}

export function ModalHeader({ title, onClose, showBorder = true, rightElement }: ModalHeaderProps) {
  const { t } = useTranslation();
  const { isMobile } = useResponsiveLayout();
  const dismiss = useDismiss();
  const classes = [styles.header, isMobile ? styles.mobile : '', showBorder ? styles.bordered : ''].join(' ');
  return (
    <header className={classes}>
      <H4 className={styles.title} numberOfLines={1} style={BOLD_DISPLAY}>
        {title}
      </H4>
      {rightElement ? <div className={styles.right}>{rightElement}</div> : null}
      <IconButton
        icon={close}
        label={t('common:accessibility.closeLabel')}
        hint={t('common:accessibility.closeHint')}
        onPress={onClose ?? dismiss}
        color="var(--color-textSecondary)"
      />
    </header>
  );
}
