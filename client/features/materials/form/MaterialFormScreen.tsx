import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useSearchParams } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { EmptyState } from '@/components/ui/list/ListStates';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { AnalyticsEvents, track } from '@/services/analytics';
import { NoAcademyMessage } from '../NoAcademyMessage';
import { useAcademyMaterialsQuery, useCreateMaterial, useUpdateMaterial } from '../queries';
import type { Material, MaterialInput } from '../types';
import { MaterialForm } from './MaterialForm';
import { EMPTY_MATERIAL, type MaterialFormValues } from './materialFormRules';
import shared from '../Materials.module.css';

export function valuesOf(material: Material): MaterialFormValues {
  return {
    title: material.title,
    content: material.content ?? '',
    youtubeLink: material.youtube_link ?? '',
    webLink: material.web_link ?? '',
    tagIds: (material.tagV2 ?? []).map((tag) => tag.id),
  };
}

/** `/material-form?mode=create|edit&id=`: creates or edits a material of the active academy. */
export function MaterialFormScreen() {
  const { t } = useTranslation(['materials', 'common']);
  const dismiss = useDismiss();
  useEscapeKey(dismiss);
  const [params] = useSearchParams();
  const academyId = useActiveAcademyId();
  const editing = params.get('mode') === 'edit';
  const title = editing ? t('form.editTitle') : t('form.createTitle');
  return (
    <div className={shared.modalScreen}>
      <ModalHeader title={title} />
      {academyId === null ? (
        <NoAcademyMessage message={t('form.noAcademy')} />
      ) : editing ? (
        <EditMaterial academyId={academyId} id={params.get('id')} />
      ) : (
        <CreateMaterial academyId={academyId} redirectTo={params.get('redirectTo')} />
      )}
    </div>
  );
}

function CreateMaterial({ academyId, redirectTo }: { academyId: number; redirectTo: string | null }) {
  const { t } = useTranslation(['materials', 'common']);
  const navigate = useNavigate();
  const dismiss = useDismiss();
  const create = useCreateMaterial(academyId);
  const submit = (body: MaterialInput) =>
    create.mutate(body, {
      onSuccess: () => {
        void track(AnalyticsEvents.MATERIAL_CREATED, { material_type: 'text', has_video: !!body.youtube_link });
        Alert.alert(t('common:toast.success'), t('form.created'), [
          { text: t('common:buttons.ok'), onPress: () => (redirectTo ? navigate(redirectTo, { replace: true }) : dismiss()) },
        ]);
      },
      onError: (failure) =>
        Alert.alert(t('common:toast.error'), errorMessageOr(failure, t('form.createFailed')), [{ text: t('common:buttons.ok') }]),
    });
  return (
    <MaterialForm academyId={academyId} draftKey="create" initial={EMPTY_MATERIAL} editing={false} saving={create.isPending} onSubmit={submit} />
  );
}

function EditMaterial({ academyId, id }: { academyId: number; id: string | null }) {
  const { t } = useTranslation(['materials', 'common']);
  const dismiss = useDismiss();
  const query = useAcademyMaterialsQuery(academyId);
  const update = useUpdateMaterial(academyId);
  const material = query.data?.find((m) => String(m.id) === id);
  const initial = useMemo(() => (material ? valuesOf(material) : null), [material]);

  if (query.isPending) {
    return (
      <div className={shared.centered} role="status" aria-busy>
        <span className={shared.muted}>{t('common:loading')}</span>
      </div>
    );
  }
  if (!material || !initial) return <EmptyState title={t('detail.notFoundTitle')} message={t('detail.notFoundMessage')} />;

  const submit = (body: MaterialInput) =>
    update.mutate(
      { id: material.id, data: body },
      {
        onSuccess: () => {
          void track(AnalyticsEvents.MATERIAL_EDITED, { material_id: material.id });
          Alert.alert(t('common:toast.success'), t('form.updated'), [{ text: t('common:buttons.ok'), onPress: dismiss }]);
        },
        onError: (failure) =>
          Alert.alert(t('common:toast.error'), errorMessageOr(failure, t('form.updateFailed')), [{ text: t('common:buttons.ok') }]),
      },
    );
  return (
    <MaterialForm
      key={material.id}
      academyId={academyId}
      draftKey={`edit:${material.id}`}
      initial={initial}
      editing
      saving={update.isPending}
      onSubmit={submit}
    />
  );
}
