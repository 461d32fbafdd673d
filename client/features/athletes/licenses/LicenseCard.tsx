import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { checkmark, chevronForward, copyOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { useToast } from '@/hooks/useToast';
import type { Federation } from '@/features/belts/types';
import { formatExpiryDate, licenseFederationName } from '../licenseRules';
import type { FederationLicense } from '../types';
import { FederationTile } from './FederationTile';
import styles from './Licenses.module.css';

const COPIED_MS = 3000;

function CopyNumber({ value }: { value: string }) {
  const { t } = useTranslation('federationLicenses');
  const toast = useToast();
  const [copied, setCopied] = useState(false);
  const timer = useRef<number | undefined>(undefined);
  useEffect(() => () => window.clearTimeout(timer.current), []);

  const copy = async () => {
    try {
      await navigator.clipboard.writeText(value);
    } catch {
      return;
    }
    toast.success(t('list.copied'));
    setCopied(true);
    window.clearTimeout(timer.current);
    timer.current = window.setTimeout(() => setCopied(false), COPIED_MS);
  };

  return (
    <button type="button" className={styles.copy} onClick={() => void copy()} aria-label={t('list.copy')}>
      <Icon icon={copied ? checkmark : copyOutline} size={18} color={copied ? 'var(--color-success)' : undefined} />
    </button>
  );
}

interface Props {
  license: FederationLicense;
  federations: Federation[];
  /** Opens the form; none for viewers who may not edit. */
  onOpen?: () => void;
}

export function LicenseCard({ license, federations, onOpen }: Props) {
  const { t, i18n } = useTranslation('federationLicenses');
  const federation = federations.find((entry) => entry.slug === license.federationSlug);
  const expiry = formatExpiryDate(license.expiresAt, i18n.language);
  const content = (
    <>
      <FederationTile logoUrl={federation?.logoUrl} />
      <span className={styles.texts}>
        <span className={styles.name}>{licenseFederationName(license, federations)}</span>
        <span className={styles.number}>{license.primaryIdentifier}</span>
        {expiry ? (
          license.expired ? (
            <span className={styles.expired}>{t('list.expired')}</span>
          ) : (
            <span className={styles.expiry}>{t('list.expiresOn', { date: expiry })}</span>
          )
        ) : null}
      </span>
    </>
  );
  return (
    <div className={styles.card} data-testid="license-card">
      {onOpen ? (
        <button type="button" className={styles.main} onClick={onOpen}>
          {content}
        </button>
      ) : (
        <div className={styles.main}>{content}</div>
      )}
      <CopyNumber value={license.primaryIdentifier} />
      {onOpen ? <Icon icon={chevronForward} size={18} className={styles.chevron} /> : null}
    </div>
  );
}
