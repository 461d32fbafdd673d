import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { DataTable, type Column } from '@/components/ui/table/DataTable';
import { nextSort, sortRows, type SortState } from '@/components/ui/table/sorting';
import type { Address } from '@/features/academies/addressTypes';
import { useAcademyAddresses, useUpdateAddress } from '@/features/academies/queries';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import styles from '@/features/academies/AcademyScreens.module.css';
import { useConfirmAddressDelete } from './useConfirmAddressDelete';

type AddressSortKey = 'name' | 'city' | 'postal_code' | 'country';

const sortValue = (address: Address, key: AddressSortKey) => address[key];

/** Number and street when the place was split into parts, else its whole address. */
const streetLine = (address: Address) =>
  [address.street_number, address.street_name].filter(Boolean).join(' ') || address.formatted_address;

function PrimaryBadge({ address }: { address: Address }) {
  const { t } = useTranslation('academy');
  return address.is_primary ? <span className={styles.badge}>{t('addresses.primaryBadge')}</span> : null;
}

/** The places of the active academy: a sortable table on wide windows, a list elsewhere. */
export function OwnerAddressesScreen() {
  const { t } = useTranslation('academy');
  const navigate = useNavigate();
  const academyId = useActiveAcademyId();
  const addresses = useAcademyAddresses(academyId);
  const list = addresses.data ?? [];
  const { isDesktop } = useResponsiveLayout();
  const [sort, setSort] = useState<SortState<AddressSortKey> | null>(null);
  const open = (address: Address) => navigate(`/owner/addresses/${address.id}`);
  const columns: Column<Address, AddressSortKey>[] = [
    {
      id: 'name',
      title: t('ownerAddresses.columns.name'),
      sortKey: 'name',
      cell: (address) => (
        <>
          <strong>{address.name}</strong>
          <PrimaryBadge address={address} />
        </>
      ),
    },
    { id: 'address', title: t('ownerAddresses.columns.address'), cell: streetLine },
    { id: 'city', title: t('ownerAddresses.columns.city'), sortKey: 'city', cell: (address) => address.city },
    { id: 'postal_code', title: t('ownerAddresses.columns.postalCode'), sortKey: 'postal_code', cell: (address) => address.postal_code },
    { id: 'country', title: t('ownerAddresses.columns.country'), sortKey: 'country', cell: (address) => address.country },
  ];
  return (
    <div className={styles.screen}>
      <DetailHeader title={t('addressSelector.manage')} />
      <div className={styles.body}>
        {addresses.isSuccess ? <p className={styles.hint}>{t('ownerAddresses.count', { count: list.length })}</p> : null}
        {isDesktop ? (
          <DataTable
            label={t('addressSelector.manage')}
            columns={columns}
            rows={sortRows(list, sort, sortValue)}
            rowKey={(address) => address.id}
            sort={sort}
            onSort={(key) => setSort((current) => nextSort(current, key))}
            onRowPress={open}
          />
        ) : (
          <ul className={styles.list}>
            {list.map((address) => (
              <li key={address.id}>
                <button type="button" className={styles.listItem} onClick={() => open(address)}>
                  <span className={styles.grow}>
                    <strong>{address.name}</strong>
                    <PrimaryBadge address={address} />
                    <br />
                    <span className={styles.muted}>{address.formatted_address}</span>
                  </span>
                </button>
              </li>
            ))}
          </ul>
        )}
        <Button title={t('addressSelector.add')} onClick={() => navigate('/address-form')} />
      </div>
    </div>
  );
}

const coordinate = (value: number | undefined) => (value ?? 0).toFixed(6);

/** One place of the active academy, with its actions. */
export function OwnerAddressScreen() {
  const { t } = useTranslation(['academy', 'common']);
  const navigate = useNavigate();
  const { id } = useParams();
  const academyId = useActiveAcademyId();
  const addresses = useAcademyAddresses(academyId);
  const update = useUpdateAddress(academyId ?? 0);
  const list = addresses.data ?? [];
  const address = list.find((candidate) => candidate.id === Number(id));
  const confirmDelete = useConfirmAddressDelete(academyId, list, () => navigate('/owner/addresses', { replace: true }));

  if (addresses.isSuccess && !address) {
    return (
      <div className={styles.screen}>
        <DetailHeader title={t('addressForm.notFound')} />
      </div>
    );
  }
  if (!address) return null;

  const makePrimary = async (target: Address) => {
    if (target.is_primary) {
      Alert.alert(t('addresses.isPrimary'), t('ownerAddresses.alreadyPrimary'));
      return;
    }
    try {
      await update.mutateAsync({ id: target.id, changes: { is_primary: true } });
      Alert.alert(t('edit.successTitle'), t('ownerAddresses.primaryUpdated'));
    } catch (failure) {
      Alert.alert(t('errors.title'), failure instanceof Error && failure.message ? failure.message : t('addressForm.updateFailed'));
    }
  };

  const hasPosition = (address.latitude ?? 0) !== 0 || (address.longitude ?? 0) !== 0;
  return (
    <div className={styles.screen}>
      <DetailHeader title={address.name} />
      <div className={styles.body}>
        <div className={styles.section}>
          {address.is_primary ? <span className={styles.badge}>{t('addresses.primaryBadge')}</span> : null}
          <p>{address.formatted_address}</p>
          {address.description ? <p className={styles.hint}>{address.description}</p> : null}
          {hasPosition ? <p className={styles.muted}>{`${coordinate(address.latitude)}, ${coordinate(address.longitude)}`}</p> : null}
          <p className={styles.muted}>
            {[address.street_number, address.street_name].filter(Boolean).join(' ')}
            <br />
            {[address.postal_code, address.city].filter(Boolean).join(' ')}
            <br />
            {address.country}
          </p>
        </div>
        <Button title={t('addresses.makePrimary')} variant="secondary" loading={update.isPending} onClick={() => void makePrimary(address)} />
        <Button title={t('common:buttons.edit')} variant="secondary" onClick={() => navigate(`/address-form?id=${address.id}`)} />
        <Button title={t('common:buttons.delete')} variant="outline-destructive" onClick={() => confirmDelete(address)} />
      </div>
    </div>
  );
}
