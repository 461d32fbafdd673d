import { useEffect } from 'react';
import { useTranslation } from 'react-i18next';
import { useParams, useSearchParams } from 'react-router';
import { lockClosedOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { Icon } from '@/components/ui/Icon';
import { useDismiss } from '@/components/ui/navigation';
import { useClass } from '@/features/classes/queries';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { RatingForm } from '../form/RatingForm';
import { hasRating } from '../logic/myRating';
import { attendanceValidated, idParam } from '../logic/promptRules';
import { useMyRating } from '../queries';
import styles from '../Ratings.module.css';
import { useSubmitRating } from './useSubmitRating';

/** `/materials/{id}/rate?classId=`: the rating form of a material in a class. */
export function RateMaterialScreen() {
  const { t } = useTranslation('ratings');
  const { id } = useParams();
  const [params] = useSearchParams();
  const materialId = idParam(id);
  const classId = idParam(params.get('classId'));
  const valid = materialId !== null && classId !== null;
  const dismiss = useDismiss();

  useEffect(() => {
    if (!valid) Alert.alert(t('common.error'), t('rate.invalidParams'), [{ text: t('common.ok'), onPress: dismiss }]);
  }, [valid, t, dismiss]);

  if (!valid) return <div className={styles.screen}><DetailHeader title={t('rate.title')} /></div>;
  return <RateMaterial materialId={materialId} classId={classId} onDone={dismiss} />;
}

function RateMaterial({ materialId, classId, onDone }: { materialId: number; classId: number; onDone: () => void }) {
  const { t } = useTranslation('ratings');
  const academyId = useActiveAcademyId();
  const cls = useClass(academyId, classId);
  const attended = attendanceValidated(cls.data?.enrollment_status);
  const mine = useMyRating(classId, materialId, attended);
  const { submit, saving } = useSubmitRating(classId, materialId, t('common.submitFailed'));

  if (cls.isPending || (attended && mine.isPending)) {
    return (
      <div className={styles.screen}>
        <DetailHeader title={t('rate.title')} />
        <div className={styles.state} role="status">
          <div className={styles.spinner} />
          <p className={styles.muted}>{t('common.loading')}</p>
        </div>
      </div>
    );
  }

  if (!attended) {
    return (
      <div className={styles.screen}>
        <DetailHeader title={t('rate.unavailable')} />
        <div className={styles.state}>
          <Icon icon={lockClosedOutline} size={48} color="var(--color-textSecondary)" />
          <h1 className={styles.stateTitle}>{t('rate.unavailable')}</h1>
          <p className={styles.muted}>{t('common.attendanceRequired')}</p>
        </div>
      </div>
    );
  }

  // A failed read is treated as no rating: the form starts empty.
  const existing = mine.isSuccess ? mine.data : null;
  const existed = hasRating(existing);
  const onSubmit = (entries: Parameters<typeof submit>[0]) =>
    submit(
      entries,
      () =>
        Alert.alert(t('common.success'), existed ? t('rate.updated') : t('rate.thanks'), [
          { text: t('common.ok'), onPress: onDone },
        ]),
      (message) => Alert.alert(t('common.error'), message),
    );

  return (
    <div className={styles.screen}>
      <DetailHeader title={existed ? t('rate.editTitle') : t('rate.title')} />
      <div className={styles.body}>
        <RatingForm initial={existing} onSubmit={onSubmit} saving={saving} />
      </div>
    </div>
  );
}
