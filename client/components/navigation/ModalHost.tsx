import type { ReactNode } from 'react';
import type { Presentation } from '@/router/routeTree';
import styles from './ModalHost.module.css';

interface ModalHostProps {
  presentation: Presentation;
  onDismiss: () => void;
  children: ReactNode;
}

/** Draws a modal route over the screen it was opened from. */
export function ModalHost({ presentation, onDismiss, children }: ModalHostProps) {
  if (presentation === 'transparentModal') {
    return (
      <div className={styles.transparent} role="dialog" aria-modal="true" data-presentation={presentation}>
        {children}
      </div>
    );
  }
  if (presentation === 'fullScreenModal') {
    // Not dismissable: the screen decides when it is done.
    return (
      <div className={styles.fullScreen} role="dialog" aria-modal="true" data-presentation={presentation}>
        {children}
      </div>
    );
  }
  return (
    <div className={styles.overlay} onClick={onDismiss} data-testid="modal-overlay">
      <div
        className={styles.panel}
        role="dialog"
        aria-modal="true"
        data-presentation={presentation}
        onClick={(event) => event.stopPropagation()}
      >
        {children}
      </div>
    </div>
  );
}
