import { useTranslation } from 'react-i18next';
import { Alert } from '@/components/ui/alert/alertStore';
import type { Address } from '@/features/academies/addressTypes';
import { useDeleteAddress } from '@/features/academies/queries';

/**
 * Asks before deleting one of the academy's addresses and reports the outcome.
 * The last address cannot go: an academy always has a place.
 */
export function useConfirmAddressDelete(academyId: number | null, addresses: readonly Address[], onDeleted?: () => void) {
  const { t } = useTranslation(['academy', 'common']);
  const remove = useDeleteAddress(academyId ?? 0);

  return (target: Address) => {
    if (addresses.length <= 1) {
      Alert.alert(t('addressSelector.cannotDeleteTitle'), t('addressSelector.cannotDelete'));
      return;
    }
    Alert.alert(t('addressSelector.deleteTitle'), t('addressSelector.deleteConfirm', { name: target.name }), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('common:buttons.delete'),
        style: 'destructive',
        onPress: () =>
          void remove.mutateAsync(target.id).then(
            () => {
              Alert.alert(t('edit.successTitle'), t('addressSelector.deleted'));
              onDeleted?.();
            },
            () => Alert.alert(t('errors.title'), t('addressSelector.deleteFailed')),
          ),
      },
    ]);
  };
}
