import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { AcademyForm, formValuesOf } from './AcademyForm';
import { useAcademy, useCreateAcademy, useUpdateAcademy } from './queries';
import type { AcademyFormData } from './types';
import styles from './AcademyScreens.module.css';

/**
 * The administrators' academy form. Values handed over in the address only
 * fill the form while the stored record loads: what is saved starts from the
 * server's copy, never from a link someone could have edited.
 */
export function AdminAcademyFormScreen() {
  const { t } = useTranslation('academy');
  const [params] = useSearchParams();
  const dismiss = useDismiss();
  const id = Number(params.get('id'));
  const editing = Number.isInteger(id) && id > 0;
  const stored = useAcademy(editing ? id : null);
  const create = useCreateAcademy();
  const update = useUpdateAcademy();

  const fromRoute = formValuesOf({
    name: params.get('name') ?? '',
    description: params.get('description') ?? '',
    phone: params.get('phone') ?? '',
    email: params.get('email') ?? '',
    website: params.get('website') ?? '',
  });

  const save = async (data: AcademyFormData) => {
    try {
      if (editing) await update.mutateAsync({ id, changes: data });
      else await create.mutateAsync(data);
    } catch (failure) {
      const fallback = editing ? t('edit.updateFailed') : t('create.failed');
      Alert.alert(t('errors.title'), failure instanceof Error && failure.message ? failure.message : fallback);
      return;
    }
    Alert.alert(t('edit.successTitle'), editing ? t('edit.updated') : t('admin.created'), [{ onPress: dismiss }]);
  };

  const ready = !editing || stored.data;
  return (
    <div className={styles.screen}>
      <ModalHeader title={editing ? t('edit.title') : t('admin.createTitle')} />
      {editing && stored.isError ? <p className={styles.centered}>{t('edit.notFound')}</p> : null}
      {editing && stored.isLoading ? <p className={styles.centered}>{t('edit.loading')}</p> : null}
      {ready ? (
        <AcademyForm
          key={stored.data?.id ?? 'new'}
          initial={editing && stored.data ? formValuesOf(stored.data) : fromRoute}
          joinCode={stored.data?.join_code}
          submitTitle={t('form.save')}
          busy={create.isPending || update.isPending}
          onSubmit={save}
        />
      ) : null}
    </div>
  );
}
