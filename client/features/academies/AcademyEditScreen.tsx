import { useEffect, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { Navigate } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { refreshUserProfile } from '@/features/auth/sessionActions';
import { useActiveAcademyId, useIsAcademyOwner } from '@/features/profile/useRoles';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { AnalyticsEvents, track } from '@/services/analytics';
import { AcademyForm, formValuesOf } from './AcademyForm';
import { SavedAcademyPictures } from './AcademyPicturesField';
import { changedFields } from './academyFormRules';
import { useAcademy, useUpdateAcademy } from './queries';
import { useShareInviteCode } from './shareInviteCode';
import type { AcademyFormData } from './types';
import styles from './AcademyScreens.module.css';

const SAVED_MS = 3000;

/** The owner's edit screen of the active academy. */
export function AcademyEditScreen() {
  const { t } = useTranslation('academy');
  const isOwner = useIsAcademyOwner();
  const academyId = useActiveAcademyId();
  const academy = useAcademy(academyId);
  const shareInviteCode = useShareInviteCode();
  const update = useUpdateAcademy();
  const { isDesktop } = useResponsiveLayout();
  const [saved, setSaved] = useState(false);

  useEffect(() => {
    if (!saved) return;
    const timer = setTimeout(() => setSaved(false), SAVED_MS);
    return () => clearTimeout(timer);
  }, [saved]);

  if (!isOwner || academyId === null) return <Navigate to="/owner" replace />;

  const save = async (data: AcademyFormData) => {
    const before = academy.data ?? {};
    try {
      await update.mutateAsync({ id: academyId, changes: data });
    } catch (failure) {
      Alert.alert(t('errors.title'), failure instanceof Error && failure.message ? failure.message : t('edit.updateFailed'));
      return;
    }
    void track(AnalyticsEvents.ACADEMY_SETTINGS_UPDATED, { changed_fields: changedFields(before, data) });
    refreshUserProfile().catch((error) => console.warn('[Academies] profile not refreshed after update', error));
    if (isDesktop) setSaved(true);
    else Alert.alert(t('edit.successTitle'), t('edit.updated'));
  };

  return (
    <div className={styles.screen}>
      <DetailHeader title={t('edit.title')} />
      {academy.isLoading ? <p className={styles.centered}>{t('edit.loading')}</p> : null}
      {academy.isError ? <p className={styles.centered}>{t('edit.notFound')}</p> : null}
      {academy.data ? (
        <div className={styles.pictures}>
          <SavedAcademyPictures academy={academy.data} />
        </div>
      ) : null}
      {academy.data ? (
        <AcademyForm
          key={academy.data.id}
          initial={formValuesOf(academy.data)}
          joinCode={academy.data.join_code}
          onShareCode={() => void shareInviteCode(academy.data)}
          submitTitle={saved ? t('form.saved') : t('form.save')}
          busy={update.isPending}
          onSubmit={save}
        />
      ) : null}
    </div>
  );
}
