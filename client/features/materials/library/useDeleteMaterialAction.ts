import { useRef } from 'react';
import { useTranslation } from 'react-i18next';
import { Alert } from '@/components/ui/alert/alertStore';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useDeleteMaterial } from '../queries';
import type { Material } from '../types';

/** Asks first, then deletes; a second request while one runs is ignored. */
export function useDeleteMaterialAction(academyId: number, onDeleted?: () => void) {
  const { t } = useTranslation(['materials', 'common']);
  const remove = useDeleteMaterial(academyId);
  const running = useRef(false);
  return (material: Pick<Material, 'id' | 'title'>) =>
    Alert.alert(t('library.deleteTitle'), t('library.deleteMessage', { title: material.title }), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('common:buttons.delete'),
        style: 'destructive',
        onPress: () => {
          if (running.current) return;
          running.current = true;
          remove.mutate(material.id, {
            onSuccess: () => {
              void track(AnalyticsEvents.MATERIAL_DELETED, { material_id: material.id });
              Alert.alert(t('common:toast.success'), t('library.deleted'), [{ text: t('common:buttons.ok'), onPress: onDeleted }]);
            },
            onError: (failure) =>
              Alert.alert(t('common:toast.error'), errorMessageOr(failure, t('library.deleteFailed')), [{ text: t('common:buttons.ok') }]),
            onSettled: () => {
              running.current = false;
            },
          });
        },
      },
    ]);
}
