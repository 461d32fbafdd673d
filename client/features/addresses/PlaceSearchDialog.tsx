import { createPortal } from 'react-dom';
import { useTranslation } from 'react-i18next';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { PlaceSearch } from './PlaceSearch';
import type { PlaceSuggestion } from './places';
import styles from './AddressArrayManager.module.css';

/** The place search over the form that asked for it, which keeps its typed values meanwhile. */
export function PlaceSearchDialog({ onSelect, onClose }: { onSelect: (place: PlaceSuggestion) => void; onClose: () => void }) {
  const { t } = useTranslation('academy');
  return createPortal(
    <div className={styles.overlay} role="dialog" aria-modal="true" aria-label={t('places.title')}>
      <div className={styles.panel}>
        <ModalHeader title={t('places.title')} onClose={onClose} />
        <PlaceSearch onSelect={onSelect} />
      </div>
    </div>,
    document.body,
  );
}
