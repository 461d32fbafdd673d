import { idCardOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import styles from './Licenses.module.css';

/** The federation's logo on a dark tile, or an identity-card symbol without one. */
export function FederationTile({ logoUrl }: { logoUrl?: string | null }) {
  return (
    <span className={styles.tile} aria-hidden>
      {logoUrl ? <img className={styles.logo} src={logoUrl} alt="" /> : <Icon icon={idCardOutline} size={24} />}
    </span>
  );
}
