import { useTranslation } from 'react-i18next';
import { Alert } from '@/components/ui/alert/alertStore';
import { useDismiss } from '@/components/ui/navigation';
import { useUpdateClass } from '@/features/classes/queries';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { AnalyticsEvents, track } from '@/services/analytics';
import { materialsApi } from '../api';
import { ClassMaterialModal } from './ClassMaterialModal';
import { useCreateMaterial } from '../queries';
import type { MaterialInput } from '../types';
import { MaterialForm } from './MaterialForm';
import { EMPTY_MATERIAL } from './materialFormRules';

/** `/add-class-material?classId=&academyId=`: a new material, added to the class's materials. */
export function AddClassMaterialScreen() {
  const { t } = useTranslation('materials');
  return (
    <ClassMaterialModal title={t('classPicker.newTitle')}>
      {({ classId, academyId }) => <AddToClass classId={classId} academyId={academyId} />}
    </ClassMaterialModal>
  );
}

function AddToClass({ classId, academyId }: { classId: number; academyId: number }) {
  const { t } = useTranslation(['materials', 'common']);
  const dismiss = useDismiss();
  const create = useCreateMaterial(academyId);
  const updateClass = useUpdateClass(academyId);

  const submit = async (body: MaterialInput) => {
    let created;
    try {
      created = await create.mutateAsync(body);
    } catch (failure) {
      Alert.alert(t('common:toast.error'), errorMessageOr(failure, t('form.createFailed')), [{ text: t('common:buttons.ok') }]);
      return;
    }
    void track(AnalyticsEvents.MATERIAL_CREATED, { material_type: 'text', has_video: !!body.youtube_link });
    try {
      // The class's list as the server holds it now, not as a screen last saw it.
      const current = await materialsApi.getClassMaterials(classId);
      const ids = [...current.map((m) => m.id).filter((id) => id !== created.id), created.id];
      await updateClass.mutateAsync({ classId, changes: { materials: ids } });
    } catch (failure) {
      const reason = errorMessageOr(failure, t('common:errors.generic'));
      Alert.alert(t('classPicker.warningTitle'), t('classPicker.linkFailed', { error: reason }), [
        { text: t('common:buttons.ok'), onPress: dismiss },
      ]);
      return;
    }
    void track(AnalyticsEvents.MATERIAL_LINKED_TO_CLASS, { material_id: created.id, class_id: classId });
    Alert.alert(t('common:toast.success'), t('classPicker.createdAndAdded'), [{ text: t('common:buttons.ok'), onPress: dismiss }]);
  };

  return (
    <MaterialForm
      academyId={academyId}
      draftKey={`class:${classId}`}
      initial={EMPTY_MATERIAL}
      editing={false}
      saving={create.isPending || updateClass.isPending}
      onSubmit={(body) => void submit(body)}
    />
  );
}
