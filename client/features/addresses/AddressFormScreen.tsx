import { useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { Field } from '@/components/ui/Field';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { TextField } from '@/components/ui/TextField';
import type { Address } from '@/features/academies/addressTypes';
import { useAddress, useCreateAddress, useUpdateAddress } from '@/features/academies/queries';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { placeFieldsOf, suggestionOfAddress, type PlaceSuggestion } from './places';
import { PlaceSearchDialog } from './PlaceSearchDialog';
import styles from '@/features/academies/AcademyScreens.module.css';

/** Creates an address of the active academy, or edits the one named by `id`. */
export function AddressFormScreen() {
  const { t } = useTranslation('academy');
  const [params] = useSearchParams();
  const id = Number(params.get('id'));
  const editing = Number.isInteger(id) && id > 0;
  const academyId = useActiveAcademyId();
  const stored = useAddress(academyId, editing ? id : null);
  return (
    <div className={styles.screen}>
      <ModalHeader title={editing ? t('addressForm.editTitle') : t('addressForm.createTitle')} />
      {academyId === null ? <p className={styles.centered}>{t('edit.notFound')}</p> : null}
      {academyId !== null && (!editing || stored.data) ? (
        <AddressFormBody key={stored.data?.id ?? 'new'} academyId={academyId} address={stored.data ?? null} />
      ) : null}
      {editing && stored.isError ? <p className={styles.centered}>{t('addressForm.notFound')}</p> : null}
    </div>
  );
}

function AddressFormBody({ academyId, address }: { academyId: number; address: Address | null }) {
  const { t } = useTranslation('academy');
  const dismiss = useDismiss();
  const create = useCreateAddress(academyId);
  const update = useUpdateAddress(academyId);
  const [name, setName] = useState(address?.name ?? '');
  const [description, setDescription] = useState(address?.description ?? '');
  const [isPrimary, setIsPrimary] = useState(address?.is_primary ?? false);
  const [place, setPlace] = useState<PlaceSuggestion | null>(address ? suggestionOfAddress(address) : null);
  const [searching, setSearching] = useState(false);
  const [errors, setErrors] = useState<{ name?: boolean; place?: boolean }>({});

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const found = { name: !name.trim(), place: !place };
    setErrors(found);
    if (found.name || !place) return;
    const input = { ...placeFieldsOf(place), name: name.trim(), description, is_primary: isPrimary };
    try {
      if (address) {
        await update.mutateAsync({ id: address.id, changes: input });
        Alert.alert(t('edit.successTitle'), t('addressForm.updated'), [{ onPress: dismiss }]);
      } else {
        await create.mutateAsync(input);
        dismiss();
      }
    } catch (failure) {
      const fallback = address ? t('addressForm.updateFailed') : t('addressForm.createFailed');
      Alert.alert(t('errors.title'), failure instanceof Error && failure.message ? failure.message : fallback);
    }
  };

  return (
    <form className={styles.body} onSubmit={submit} noValidate>
      <div className={styles.section}>
        {place ? <p className={styles.hint}>{place.description || place.main_text}</p> : null}
        <Button title={place ? t('addresses.changePlace') : t('addresses.choosePlace')} variant="secondary" size="small" onClick={() => setSearching(true)} />
        {errors.place ? <p className={styles.error}>{t('addresses.placeRequired')}</p> : null}
      </div>
      <TextField id="address-name" label={t('addresses.nameLabel')} placeholder={t('addresses.namePlaceholder')} value={name} error={errors.name ? t('addresses.nameRequired') : null} onChange={(event) => setName(event.target.value)} />
      <Field label={t('addressForm.descriptionLabel')} id="address-description">
        {(control) => <textarea className={styles.textarea} {...control} value={description} onChange={(event) => setDescription(event.target.value)} />}
      </Field>
      <label className={styles.switchRow} htmlFor="address-primary">
        <span>{t('addresses.isPrimary')}</span>
        <input id="address-primary" type="checkbox" role="switch" checked={isPrimary} onChange={(event) => setIsPrimary(event.target.checked)} />
      </label>
      <Button type="submit" title={t('form.save')} size="large" fullWidth loading={create.isPending || update.isPending} />
      {searching ? (
        <PlaceSearchDialog
          onClose={() => setSearching(false)}
          onSelect={(chosen) => {
            setPlace(chosen);
            setSearching(false);
          }}
        />
      ) : null}
    </form>
  );
}
