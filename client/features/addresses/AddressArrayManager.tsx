import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { star, starOutline, trashOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { IconButton } from '@/components/ui/IconButton';
import { TextField } from '@/components/ui/TextField';
import {
  addDraft,
  canRemove,
  DEFAULT_BOUNDS,
  hasPrimary,
  makePrimary,
  removeDraft,
  type AddressBounds,
  type AddressDraft,
  type AddressListError,
} from './addressListRules';
import { PlaceSearchDialog } from './PlaceSearchDialog';
import styles from '@/features/academies/AcademyScreens.module.css';
import own from './AddressArrayManager.module.css';

export interface AddressArrayManagerProps {
  value: AddressDraft[];
  onChange: (next: AddressDraft[]) => void;
  bounds?: AddressBounds;
  errors?: AddressListError[];
}

/** Edits the list of places of a form that is not saved yet. */
export function AddressArrayManager({ value, onChange, bounds = DEFAULT_BOUNDS, errors = [] }: AddressArrayManagerProps) {
  const { t } = useTranslation('academy');
  const [searchingFor, setSearchingFor] = useState<string | null>(null);
  const errorOf = (key: string, field: AddressListError['field']) => errors.some((error) => error.key === key && error.field === field);
  const update = (key: string, changes: Partial<AddressDraft>) =>
    onChange(value.map((draft) => (draft.key === key ? { ...draft, ...changes } : draft)));

  return (
    <div className={styles.section}>
      <h2 className={styles.sectionTitle}>{t('addresses.title')}</h2>
      {errors.some((error) => error.field === 'none') ? <p className={styles.error}>{t('addresses.atLeastOne')}</p> : null}
      {value.map((draft, index) => (
        <div key={draft.key} className={own.entry} data-testid="address-entry">
          <div className={styles.row}>
            <strong className={styles.grow}>{t('addresses.entryTitle', { number: index + 1 })}</strong>
            <IconButton
              icon={draft.is_primary ? star : starOutline}
              label={draft.is_primary ? t('addresses.isPrimary') : t('addresses.makePrimary')}
              color={draft.is_primary ? 'var(--color-warning)' : 'var(--color-textSecondary)'}
              onPress={() => onChange(makePrimary(value, draft.key))}
            />
            {canRemove(value, bounds) ? (
              <IconButton
                icon={trashOutline}
                label={t('addresses.remove')}
                color="var(--color-error)"
                onPress={() => onChange(removeDraft(value, draft.key, bounds))}
              />
            ) : null}
          </div>
          {draft.is_primary ? <span className={styles.badge}>{t('addresses.primaryBadge')}</span> : null}
          <TextField
            id={`${draft.key}-name`}
            label={t('addresses.nameLabel')}
            placeholder={t('addresses.namePlaceholder')}
            value={draft.name}
            error={errorOf(draft.key, 'name') ? t('addresses.nameRequired') : null}
            onChange={(event) => update(draft.key, { name: event.target.value })}
          />
          <div className={own.place}>
            {draft.place ? <p className={styles.hint}>{draft.place.description || draft.place.main_text}</p> : null}
            <Button
              title={draft.place ? t('addresses.changePlace') : t('addresses.choosePlace')}
              variant="secondary"
              size="small"
              onClick={() => setSearchingFor(draft.key)}
            />
            {errorOf(draft.key, 'place') ? <p className={styles.error}>{t('addresses.placeRequired')}</p> : null}
          </div>
          {errorOf(draft.key, 'primary') ? <p className={styles.error}>{t('addresses.primaryRequired')}</p> : null}
        </div>
      ))}
      {value.length > 0 && !hasPrimary(value) ? <p className={styles.warning}>{t('addresses.noPrimaryWarning')}</p> : null}
      {value.length >= bounds.max ? (
        <p className={styles.hint}>{t('addresses.limitReached', { count: bounds.max })}</p>
      ) : (
        <Button title={t('addresses.add')} variant="secondary" onClick={() => onChange(addDraft(value, bounds))} />
      )}
      {searchingFor ? (
        <PlaceSearchDialog
          onClose={() => setSearchingFor(null)}
          onSelect={(place) => {
            update(searchingFor, { place });
            setSearchingFor(null);
          }}
        />
      ) : null}
    </div>
  );
}
