import { useTranslation } from 'react-i18next';
import { checkmark } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import type { MaterialSort } from '../stores';
import sheet from '@/components/ui/PickerSheet.module.css';
import styles from './Library.module.css';

export const SORTS: readonly MaterialSort[] = ['date-desc', 'date-asc', 'title-asc', 'title-desc'];

export function SortSheet({ value, onChoose, onClose }: { value: MaterialSort; onChoose: (sort: MaterialSort) => void; onClose: () => void }) {
  const { t } = useTranslation('materials');
  useEscapeKey(onClose);
  return (
    <div className={sheet.overlay} onClick={onClose}>
      <div className={sheet.dialog} role="dialog" aria-modal="true" aria-label={t('library.sortTitle')} onClick={(e) => e.stopPropagation()}>
        <ModalHeader title={t('library.sortTitle')} onClose={onClose} />
        <div className={styles.sheetList} role="listbox" aria-label={t('library.sortTitle')}>
          {SORTS.map((sort) => (
            <button
              key={sort}
              type="button"
              role="option"
              aria-selected={sort === value}
              className={styles.sheetOption}
              onClick={() => {
                onChoose(sort);
                onClose();
              }}
            >
              <span>{t(`library.sortOptions.${sort}`)}</span>
              {sort === value ? <Icon icon={checkmark} size={18} color="var(--color-primary)" /> : null}
            </button>
          ))}
        </div>
      </div>
    </div>
  );
}
