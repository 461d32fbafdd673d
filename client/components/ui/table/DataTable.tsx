import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { arrowDown, arrowUp } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import type { SortState } from './sorting';
import styles from './DataTable.module.css';

export interface Column<T, K extends string = string> {
  id: string;
  title: string;
  cell: (row: T) => ReactNode;
  /** Given when the column sorts; the value handed to onSort. */
  sortKey?: K;
  align?: 'start' | 'center' | 'end';
  width?: string;
}

export interface DataTableProps<T, K extends string = string> {
  columns: readonly Column<T, K>[];
  rows: readonly T[];
  rowKey: (row: T) => string | number;
  onRowPress?: (row: T) => void;
  sort?: SortState<K> | null;
  onSort?: (key: K) => void;
  /** Names the table for assistive technology. */
  label: string;
}

/** The list of the wide layouts: rows of cells, sortable headers, a row opens its record. */
export function DataTable<T, K extends string = string>({
  columns,
  rows,
  rowKey,
  onRowPress,
  sort,
  onSort,
  label,
}: DataTableProps<T, K>) {
  const { t } = useTranslation('common');
  return (
    <div className={styles.frame}>
      <table className={styles.table} aria-label={label}>
        <thead>
          <tr>
            {columns.map((column) => {
              const sorted = column.sortKey !== undefined && sort?.key === column.sortKey ? sort.direction : null;
              return (
                <th
                  key={column.id}
                  scope="col"
                  className={styles[column.align ?? 'start']}
                  style={column.width ? { width: column.width } : undefined}
                  aria-sort={sorted === 'asc' ? 'ascending' : sorted === 'desc' ? 'descending' : undefined}
                >
                  {column.sortKey !== undefined && onSort ? (
                    <button
                      type="button"
                      className={styles.sortButton}
                      title={t('table.sortBy', { column: column.title })}
                      onClick={() => onSort(column.sortKey as K)}
                    >
                      {column.title}
                      {sorted ? <Icon icon={sorted === 'asc' ? arrowUp : arrowDown} size={14} /> : null}
                    </button>
                  ) : (
                    column.title
                  )}
                </th>
              );
            })}
          </tr>
        </thead>
        <tbody>
          {rows.map((row) => (
            <tr
              key={rowKey(row)}
              className={onRowPress ? styles.pressable : undefined}
              tabIndex={onRowPress ? 0 : undefined}
              onClick={onRowPress ? () => onRowPress(row) : undefined}
              onKeyDown={
                onRowPress
                  ? (event) => {
                      if (event.key === 'Enter' || event.key === ' ') {
                        event.preventDefault();
                        onRowPress(row);
                      }
                    }
                  : undefined
              }
            >
              {columns.map((column) => (
                <td key={column.id} className={styles[column.align ?? 'start']}>
                  {column.cell(row)}
                </td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
