import type { ReactNode } from 'react';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import sheet from '@/components/ui/PickerSheet.module.css';
import styles from './AppearanceSheet.module.css';

/** The pickers' veil with a panel rising from the bottom, 60 % of the window high. */
export function AppearanceSheet({ title, onClose, children }: { title: string; onClose: () => void; children: ReactNode }) {
  useEscapeKey(onClose);
  return (
    <div className={`${sheet.overlay} ${styles.overlay}`} onClick={onClose}>
      <div className={styles.sheet} role="dialog" aria-modal="true" aria-label={title} onClick={(event) => event.stopPropagation()}>
        <span className={styles.handle} aria-hidden />
        <ModalHeader title={title} onClose={onClose} showBorder={false} />
        <div className={styles.body}>{children}</div>
      </div>
    </div>
  );
}
