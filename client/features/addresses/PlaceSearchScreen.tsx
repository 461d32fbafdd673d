import { useTranslation } from 'react-i18next';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { PlaceSearch } from './PlaceSearch';
import { placeSelection } from './placeSelection';
import styles from '@/features/academies/AcademyScreens.module.css';

/** The place search as a screen of its own: the opener registered a callback in `placeSelection`. */
export function PlaceSearchScreen() {
  const { t } = useTranslation('academy');
  const dismiss = useDismiss();
  return (
    <div className={styles.screen}>
      <ModalHeader title={t('places.title')} />
      <PlaceSearch
        onSelect={(suggestion) => {
          placeSelection.deliver(suggestion);
          dismiss();
        }}
      />
    </div>
  );
}
