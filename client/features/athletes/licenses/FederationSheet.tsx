import { useTranslation } from 'react-i18next';
import { chevronForward } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import type { Federation } from '@/features/belts/types';
import sheet from '@/components/ui/PickerSheet.module.css';
import { FederationTile } from './FederationTile';
import styles from './Licenses.module.css';

/** The federations still without a licence, to choose the one to add. */
export function FederationSheet({ federations, onChoose, onClose }: { federations: Federation[]; onChoose: (federation: Federation) => void; onClose: () => void }) {
  const { t } = useTranslation('federationLicenses');
  useEscapeKey(onClose);
  const title = t('list.selectFederation');
  return (
    <div className={`${sheet.overlay} ${styles.sheetOverlay}`} onClick={onClose}>
      <div className={styles.sheet} role="dialog" aria-modal="true" aria-label={title} onClick={(event) => event.stopPropagation()}>
        <ModalHeader title={title} onClose={onClose} />
        <div className={styles.sheetList}>
          {federations.map((federation) => (
            <button key={federation.slug} type="button" className={styles.sheetRow} onClick={() => onChoose(federation)}>
              <FederationTile logoUrl={federation.logoUrl} />
              <span className={`${styles.texts} ${styles.federationName}`}>{federation.name}</span>
              <Icon icon={chevronForward} size={18} className={styles.chevron} />
            </button>
          ))}
        </div>
      </div>
    </div>
  );
}
