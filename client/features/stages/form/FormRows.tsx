import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { addOutline, trashOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { IconButton } from '@/components/ui/IconButton';
import styles from './StageForm.module.css';

interface RowsSectionProps<R extends { key: string }> {
  title: string;
  rows: readonly R[];
  emptyText: string;
  /** "Location 2": the row's own heading, numbered from 1. */
  rowTitle: (number: number) => string;
  onAdd: () => void;
  onRemove: (key: string) => void;
  renderRow: (row: R, index: number) => ReactNode;
}

/** A titled list of rows with "Add"; a row can be removed while others remain. */
export function RowsSection<R extends { key: string }>({ title, rows, emptyText, rowTitle, onAdd, onRemove, renderRow }: RowsSectionProps<R>) {
  const { t } = useTranslation('stages');
  return (
    <section className={styles.section} aria-label={title}>
      <div className={styles.sectionHead}>
        <h3 className={styles.sectionTitle}>{title}</h3>
        <Button title={t('form.add')} size="small" variant="secondary" leftIcon={addOutline} onClick={onAdd} />
      </div>
      {rows.length === 0 ? <p className={styles.empty}>{emptyText}</p> : null}
      {rows.map((row, index) => (
        <div key={row.key} className={styles.row} role="group" aria-label={rowTitle(index + 1)}>
          <div className={styles.rowHead}>
            <h4 className={styles.rowTitle}>{rowTitle(index + 1)}</h4>
            {rows.length > 1 ? (
              <IconButton icon={trashOutline} size={20} color="var(--color-error)" label={t('form.remove', { item: rowTitle(index + 1) })} onPress={() => onRemove(row.key)} />
            ) : null}
          </div>
          {renderRow(row, index)}
        </div>
      ))}
    </section>
  );
}
