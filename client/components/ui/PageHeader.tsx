import type { ReactNode } from 'react';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { BackButton } from './BackButton';
import { IconButton } from './IconButton';
import { useCanGoBack } from './navigation';
import { H2, H3, P1 } from './Text';
import styles from './PageHeader.module.css';

export interface PageHeaderProps {
  title: string;
  subtitle?: string;
  variant?: 'main' | 'navigation';
  onBack?: () => void;
  action?: ReactNode;
  actionIcon?: string;
  actionLabel?: string;
  onActionPress?: () => void;
}

export function PageHeader({ title, subtitle, variant = 'main', onBack, action, actionIcon, actionLabel, onActionPress }: PageHeaderProps) {
  const { isMobile } = useResponsiveLayout();
  const canGoBack = useCanGoBack();
  const Title = variant === 'main' ? H2 : H3;
  const showBack = variant === 'navigation' && canGoBack;

  return (
    <header className={`${styles.header} ${isMobile ? '' : styles.wide}`}>
      <div className={styles.inner}>
        {showBack ? <BackButton onPress={onBack} /> : null}
        <div className={styles.texts}>
          <Title numberOfLines={1}>{title}</Title>
          {subtitle ? <P1 color="textSecondary">{subtitle}</P1> : null}
        </div>
        {action ? <div className={styles.action}>{action}</div> : null}
        {!action && actionIcon && onActionPress ? (
          <IconButton icon={actionIcon} label={actionLabel ?? title} onPress={onActionPress} color="var(--color-primary)" />
        ) : null}
      </div>
    </header>
  );
}
