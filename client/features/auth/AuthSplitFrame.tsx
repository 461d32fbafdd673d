import type { ReactNode } from 'react';
import backgroundUrl from '@/assets/auth/sign-in-background.svg';
import logoUrl from '@/assets/brand/logo.svg';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { RotatingTagline } from './RotatingTagline';
import styles from './AuthSplitFrame.module.css';

export const SIGN_IN_FORM_MAX_WIDTH = 480;
export const FORM_MAX_WIDTH = 640;

export interface AuthSplitFrameProps {
  children: ReactNode;
  /** Widest the form may grow: 480 for sign-in, 640 for the longer forms. */
  formMaxWidth?: number;
}

/**
 * The sign-in screens on wide windows: the brand panel on the left, the form
 * centred on the right. Narrow windows show the form alone.
 */
export function AuthSplitFrame({ children, formMaxWidth = FORM_MAX_WIDTH }: AuthSplitFrameProps) {
  const { isMobile } = useResponsiveLayout();
  const form = (
    <div className={styles.formScroll}>
      <div className={styles.form} style={{ maxWidth: formMaxWidth }}>
        {children}
      </div>
    </div>
  );
  if (isMobile) return <div className={styles.single}>{form}</div>;

  return (
    <div className={styles.split}>
      <aside className={styles.panel} style={{ backgroundImage: `url("${backgroundUrl}")` }}>
        <div className={styles.veil} />
        <div className={styles.brand}>
          <img src={logoUrl} alt="" width={72} height={72} className={styles.logo} />
          <p className={styles.productName}>Matwise</p>
          <RotatingTagline />
        </div>
      </aside>
      <main className={styles.formSide}>{form}</main>
    </div>
  );
}
