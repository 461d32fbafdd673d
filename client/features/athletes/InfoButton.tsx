import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { informationCircleOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { IconButton } from '@/components/ui/IconButton';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import sheet from '@/components/ui/PickerSheet.module.css';
import styles from './Athletes.module.css';

function InfoCard({ title, description, onClose }: { title: string; description: string; onClose: () => void }) {
  const { t } = useTranslation();
  useEscapeKey(onClose);
  return (
    <div className={sheet.overlay} onClick={onClose}>
      <div className={`${sheet.dialog} ${styles.infoCard}`} role="dialog" aria-modal="true" aria-label={title} onClick={(event) => event.stopPropagation()}>
        <h2 className={styles.infoTitle}>{title}</h2>
        <p className={styles.infoText}>{description}</p>
        <Button title={t('common:buttons.ok')} onClick={onClose} fullWidth />
      </div>
    </div>
  );
}

/** An information symbol that explains a section in a card over the screen. */
export function InfoButton({ title, description }: { title: string; description: string }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <IconButton icon={informationCircleOutline} label={title} size={20} color="var(--color-textSecondary)" onPress={() => setOpen(true)} />
      {open ? <InfoCard title={title} description={description} onClose={() => setOpen(false)} /> : null}
    </>
  );
}
