import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useSearchParams } from 'react-router';
import { checkmarkCircle, trashOutline } from 'ionicons/icons';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { IconButton } from '@/components/ui/IconButton';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { TextField } from '@/components/ui/TextField';
import type { Address } from '@/features/academies/addressTypes';
import { useAcademyAddresses } from '@/features/academies/queries';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { filterAddresses } from './addressSearch';
import { addressSelection } from './placeSelection';
import { useConfirmAddressDelete } from './useConfirmAddressDelete';
import styles from '@/features/academies/AcademyScreens.module.css';

/** Picks one address of the active academy for the screen that registered in `addressSelection`. */
export function AddressSelectorScreen() {
  return <AddressList mode="pick" />;
}

/** The same list, to edit and delete addresses. */
export function ManageAddressesScreen() {
  return <AddressList mode="manage" />;
}

function AddressList({ mode }: { mode: 'pick' | 'manage' }) {
  const { t } = useTranslation(['academy', 'common']);
  const navigate = useNavigate();
  const dismiss = useDismiss();
  const [params] = useSearchParams();
  const currentId = Number(params.get('currentAddressId'));
  const academyId = useActiveAcademyId();
  const addresses = useAcademyAddresses(academyId);
  const [query, setQuery] = useState('');
  const list = filterAddresses(addresses.data ?? [], query);

  const pick = (address: Address | null) => {
    addressSelection.deliver(address);
    dismiss();
  };

  const confirmDelete = useConfirmAddressDelete(academyId, addresses.data ?? []);

  return (
    <div className={styles.screen}>
      <ModalHeader title={mode === 'pick' ? t('addressSelector.title') : t('addressSelector.manage')} />
      <div className={styles.body}>
        <TextField id="address-query" label={t('addressSelector.searchLabel')} value={query} onChange={(event) => setQuery(event.target.value)} />
        {addresses.isSuccess && list.length === 0 ? <p className={styles.hint}>{t('addressSelector.empty')}</p> : null}
        <ul className={styles.list}>
          {list.map((address) => (
            <li key={address.id} className={styles.row}>
              <button
                type="button"
                className={`${styles.listItem} ${address.id === currentId ? styles.listItemActive : ''}`}
                onClick={() => (mode === 'pick' ? pick(address) : navigate(`/address-form?id=${address.id}`))}
              >
                <span className={styles.grow}>
                  <strong>{address.name}</strong>
                  {address.is_primary ? <span className={styles.badge}>{t('addresses.primaryBadge')}</span> : null}
                  <br />
                  <span className={styles.muted}>{address.formatted_address}</span>
                </span>
                {address.id === currentId ? <Icon icon={checkmarkCircle} size={22} color="var(--color-primary)" /> : null}
              </button>
              {mode === 'manage' ? (
                <IconButton icon={trashOutline} label={t('common:buttons.delete')} color="var(--color-error)" onPress={() => confirmDelete(address)} />
              ) : null}
            </li>
          ))}
        </ul>
        {mode === 'pick' ? (
          <>
            <Button title={t('addressSelector.manage')} variant="secondary" onClick={() => navigate('/address-selector/manage')} />
            <Button title={t('addressSelector.none')} variant="secondary" onClick={() => pick(null)} />
            <Button title={t('common:buttons.cancel')} variant="secondary" onClick={dismiss} />
          </>
        ) : (
          <Button title={t('addressSelector.add')} onClick={() => navigate('/address-form')} />
        )}
      </div>
    </div>
  );
}
