import { useMemo, useState, type FormEvent } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { DatePicker } from '@/components/ui/datePicker/DatePicker';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { TextField } from '@/components/ui/TextField';
import { useFederations } from '@/features/belts/queries';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useToast } from '@/hooks/useToast';
import {
  canSubmitLicense,
  clampLicenseNumber,
  dayToPickerValue,
  getFederationValidationRule,
  licenseNumberError,
  pickerValueToDay,
  readLicenseFormParams,
} from '../licenseRules';
import { useDeleteFederationLicense, useUpsertFederationLicense } from '../queries';
import { FederationTile } from './FederationTile';
import styles from '../Athletes.module.css';
import local from './Licenses.module.css';

const messageOf = (failure: unknown) => (failure instanceof Error && failure.message ? failure.message : undefined);

/** Adds a licence for one federation, or changes or removes the one there is. */
export function FederationLicenseFormScreen() {
  const { t } = useTranslation(['federationLicenses', 'common', 'errors']);
  const [searchParams] = useSearchParams();
  const params = useMemo(() => readLicenseFormParams(searchParams), [searchParams]);
  const dismiss = useDismiss();
  const toast = useToast();
  useEscapeKey(dismiss);
  const federations = useFederations().data ?? [];
  const federation = federations.find((entry) => entry.slug === params.federationSlug);
  const federationName = federation?.name || params.federationName || params.federationSlug.toUpperCase();
  const rule = getFederationValidationRule(params.federationSlug);
  const editing = params.licenseId !== null;
  const title = editing ? t('form.editTitle') : t('form.addTitle');

  const upsert = useUpsertFederationLicense();
  const remove = useDeleteFederationLicense();
  const [number, setNumber] = useState(clampLicenseNumber(params.primaryIdentifier, rule));
  const [expiresAt, setExpiresAt] = useState<string | null>(params.expiresAt);
  const [error, setError] = useState<string | null>(null);
  const busy = upsert.isPending || remove.isPending;
  const usable = params.userId !== null && params.federationSlug !== '';

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!usable || busy) return;
    const fault = licenseNumberError(number, rule);
    setError(fault);
    if (fault) return;
    try {
      await upsert.mutateAsync({
        userId: params.userId!,
        federationSlug: params.federationSlug,
        data: { primaryIdentifier: number, expiresAt: expiresAt ?? null },
      });
      toast.success(t('form.saved'));
      dismiss();
    } catch (failure) {
      toast.error(messageOf(failure) ?? t('errors:http.default'), t('form.saveFailed'));
    }
  };

  const deleteLicense = async () => {
    try {
      await remove.mutateAsync({ userId: params.userId!, federationSlug: params.federationSlug });
      toast.success(t('form.deleted'));
      dismiss();
    } catch (failure) {
      toast.error(messageOf(failure) ?? t('errors:http.default'), t('form.deleteFailed'));
    }
  };

  const confirmDelete = () =>
    Alert.alert(t('form.deleteTitle'), t('form.deleteMessage'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      { text: t('common:buttons.delete'), style: 'destructive', onPress: () => void deleteLicense() },
    ]);

  return (
    <div className={styles.screen}>
      <ModalHeader title={title} />
      <div className={styles.scroll}>
        <form className={styles.form} onSubmit={submit} noValidate>
          <div className={styles.card}>
            <FederationTile logoUrl={federation?.logoUrl} />
            <span className={local.federationName}>{federationName}</span>
          </div>
          <TextField
            label={t('form.number')}
            placeholder={t('form.numberPlaceholder')}
            value={number}
            maxLength={rule.identifierMaxLength}
            inputMode={rule.identifierKeyboard === 'number-pad' ? 'numeric' : undefined}
            autoComplete="off"
            error={error ? t(error) : null}
            onChange={(event) => {
              setNumber(clampLicenseNumber(event.target.value, rule));
              setError(null);
            }}
          />
          <div className={local.dateRow}>
            <DatePicker
              label={t('form.expiration')}
              placeholder={t('form.noExpiration')}
              value={dayToPickerValue(expiresAt)}
              onChange={(iso) => setExpiresAt(pickerValueToDay(iso))}
            />
            {expiresAt ? <Button title={t('form.clear')} variant="secondary" onClick={() => setExpiresAt(null)} /> : null}
          </div>
          <div className={local.actions}>
            <Button type="submit" title={title} size="large" fullWidth disabled={!usable || !canSubmitLicense(number, busy)} loading={upsert.isPending} />
            {editing ? (
              <Button title={t('common:buttons.delete')} variant="outline-destructive" size="large" fullWidth disabled={busy} loading={remove.isPending} onClick={confirmDelete} />
            ) : null}
          </div>
        </form>
      </div>
    </div>
  );
}
