import type { ComponentType, ReactNode } from 'react';
import { useLocation } from 'react-router';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { useTheme } from '@/components/theme/useTheme';
import { fontStack, getSideNavigationDesign } from '@/constants/Theme';
import { BackButton } from './BackButton';
import { useCanGoBack } from './navigation';
import { H4 } from './Text';
import styles from './DetailHeader.module.css';

// The command palette registers its search trigger here, so management
// headers can show it without this module knowing the palette.
let OwnerSearchTrigger: ComponentType | null = null;
export function registerOwnerSearchTrigger(component: ComponentType | null): void {
  OwnerSearchTrigger = component;
}

const BOLD_DISPLAY = { fontFamily: fontStack('display', 700), fontWeight: 700 } as const;

export interface DetailHeaderProps {
  title: string;
  onBack?: () => void;
  rightElement?: ReactNode;
  /** Hides the back chevron in tablet and desktop windows, where the side menu leads back. */
  hideBackOnWide?: boolean;
  fullWidth?: boolean;
}

export function DetailHeader({ title, onBack, rightElement, hideBackOnWide = false, fullWidth = false }: DetailHeaderProps) {
  const { pathname } = useLocation();
  const { isMobile } = useResponsiveLayout();
  const { isDark, theme } = useTheme();
  const canGoBack = useCanGoBack();

  const showBack = canGoBack && (isMobile || !hideBackOnWide);
  const underOwner = pathname === '/owner' || pathname.startsWith('/owner/');
  const nav = getSideNavigationDesign(isDark, theme.primary);

  let right: ReactNode = null;
  if (rightElement) right = <div className={styles.right}>{rightElement}</div>;
  else if (underOwner && !isMobile && OwnerSearchTrigger) right = <OwnerSearchTrigger />;
  else if (showBack) right = <div className={styles.spacer} />;

  const back = showBack ? <BackButton onPress={onBack} /> : null;

  if (isMobile) {
    return (
      <header className={`${styles.header} ${styles.mobile}`}>
        <div className={styles.inner}>
          {back}
          <H4 className={styles.title} numberOfLines={1} style={BOLD_DISPLAY}>
            {title}
          </H4>
          {right}
        </div>
      </header>
    );
  }

  return (
    <header
      className={`${styles.header} ${styles.wide}`}
      style={{
        borderBottom: `1px solid ${nav.panelBorder}`,
        background: underOwner ? nav.panelBackground : undefined,
      }}
    >
      <div className={styles.inner} style={{ maxWidth: fullWidth ? undefined : 950 }}>
        {back}
        <h1 className={styles.title} style={{ margin: 0, whiteSpace: 'nowrap', overflow: 'hidden', textOverflow: 'ellipsis' }}>
          {title}
        </h1>
        {right}
      </div>
    </header>
  );
}
