import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { idCardOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { StickyButton } from '@/components/ui/StickyButton';
import { useFederations } from '@/features/belts/queries';
import type { Federation } from '@/features/belts/types';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { addLicenseAction, licenseFormHref } from '../licenseRules';
import { useCanViewUserFederationLicenses } from '../permissions';
import { useUserFederationLicenses } from '../queries';
import { FederationSheet } from './FederationSheet';
import { LicenseCard } from './LicenseCard';
import styles from '../Athletes.module.css';

/** A user's licence numbers, one per federation; his own or those of a member his academy runs. */
export function FederationLicensesScreen() {
  const { t } = useTranslation('federationLicenses');
  const { id } = useParams();
  const parsed = Number(id);
  const userId = Number.isInteger(parsed) && parsed > 0 ? parsed : null;
  const navigate = useNavigate();
  const dismiss = useDismiss();
  useEscapeKey(dismiss);
  const { canView, canEdit } = useCanViewUserFederationLicenses(userId);
  const licensesQuery = useUserFederationLicenses(userId, canView);
  const federationsQuery = useFederations();
  const [choosing, setChoosing] = useState(false);

  if (userId === null) {
    return (
      <div className={styles.screen}>
        <ModalHeader title={t('list.title')} />
      </div>
    );
  }

  const federations: Federation[] = federationsQuery.data ?? [];
  // Licences that may not be viewed are not asked for and show as none.
  const licenses = canView ? (licensesQuery.data ?? []) : [];
  const loading = canView && licensesQuery.isPending;
  const action = canEdit && !loading ? addLicenseAction(federations, licenses) : ({ kind: 'hidden' } as const);
  const openForm = (federation: Federation) => navigate(licenseFormHref(userId, federation));

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('list.title')} />
      <div className={styles.scroll}>
        <div className={styles.body}>
          <p className={styles.subtitle}>{canEdit ? t('list.subtitleEdit') : t('list.subtitleView')}</p>
          {loading ? null : licenses.length === 0 ? (
            <div className={styles.empty}>
              <Icon icon={idCardOutline} size={48} />
              <p className={styles.emptyTitle}>{t('list.empty')}</p>
              {canEdit ? <p className={styles.muted}>{t('list.emptyHint')}</p> : null}
            </div>
          ) : (
            licenses.map((license) => (
              <LicenseCard
                key={license.id}
                license={license}
                federations={federations}
                onOpen={
                  canEdit
                    ? () =>
                        navigate(
                          licenseFormHref(
                            userId,
                            { slug: license.federationSlug, name: license.federationName || license.federationSlug },
                            license,
                          ),
                        )
                    : undefined
                }
              />
            ))
          )}
        </div>
      </div>
      {action.kind !== 'hidden' ? (
        <StickyButton
          title={t('list.add')}
          onPress={() => (action.kind === 'form' ? openForm(action.federation) : setChoosing(true))}
        />
      ) : null}
      {choosing && action.kind === 'sheet' ? (
        <FederationSheet
          federations={action.federations}
          onClose={() => setChoosing(false)}
          onChoose={(federation) => {
            setChoosing(false);
            openForm(federation);
          }}
        />
      ) : null}
    </div>
  );
}
