import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { addOutline, closeOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { IconButton } from '@/components/ui/IconButton';
import { TextField } from '@/components/ui/TextField';
import styles from './ClassEdit.module.css';

const MAX_LENGTH = 60;

/** The gear students bring: short texts added one by one, each removable. */
export function RequiredMaterialsField({ items, onChange }: { items: string[]; onChange: (items: string[]) => void }) {
  const { t } = useTranslation('classes');
  const [draft, setDraft] = useState('');
  const add = () => {
    const text = draft.trim();
    if (!text) return;
    if (!items.includes(text)) onChange([...items, text]);
    setDraft('');
  };
  return (
    <div className={styles.gear}>
      <p className={styles.gearTitle}>{t('classEdit.requiredMaterials')}</p>
      {items.length > 0 ? (
        <ul className={styles.gearList}>
          {items.map((item) => (
            <li key={item} className={styles.gearItem}>
              <span className={styles.gearText}>{item}</span>
              <IconButton
                icon={closeOutline}
                size={16}
                label={t('classEdit.removeMaterial', { name: item })}
                onPress={() => onChange(items.filter((other) => other !== item))}
              />
            </li>
          ))}
        </ul>
      ) : (
        <p className={styles.muted}>{t('classEdit.noRequiredMaterials')}</p>
      )}
      <div className={styles.gearAdd}>
        <div className={styles.grow}>
          <TextField
            id="class-required-material"
            aria-label={t('classEdit.newMaterial')}
            placeholder={t('classEdit.newMaterialPlaceholder')}
            value={draft}
            maxLength={MAX_LENGTH}
            onChange={(event) => setDraft(event.target.value)}
            onKeyDown={(event) => {
              if (event.key !== 'Enter') return;
              event.preventDefault();
              add();
            }}
          />
        </div>
        <div className={styles.fixed}>
          <Button title={t('classEdit.addMaterial')} variant="secondary" leftIcon={addOutline} disabled={!draft.trim()} onClick={add} />
        </div>
      </div>
    </div>
  );
}
