import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { add, chevronDown, ribbonOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import { useReferenceDataStore } from '@/stores/referenceDataStore';
import { useCurrentLanguage } from '@/stores/languageStore';
import { useProfileStore } from '@/stores/profileStore';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useToast } from '@/hooks/useToast';
import { editGraduationPath } from './formRules';
import { GraduationTimeline } from './GraduationTimeline';
import { useCanManageUserGraduations } from './permissions';
import { useAllUserGraduations, useDeleteGraduation, type SportGraduations } from './queries';
import type { Graduation } from './types';
import { useUser } from '@/features/members/queries';
import styles from './GraduationScreens.module.css';

/** A user's belt promotions, one section per sport; those who may manage them add, edit and delete. */
export function GraduationHistoryScreen() {
  const { t } = useTranslation(['graduations', 'common']);
  const { id } = useParams();
  const userId = Number(id);
  const validId = Number.isInteger(userId) && userId > 0 ? userId : null;
  const navigate = useNavigate();
  const dismiss = useDismiss();
  const toast = useToast();
  useEscapeKey(dismiss);

  const signedIn = useProfileStore((state) => state.user);
  const user = useUser(validId);
  // The signed-in user's own record is at hand before the server answers.
  const photoUrl = user.data?.profilePictureUrl ?? (signedIn?.id === validId ? signedIn?.profilePictureUrl : null);
  const canManage = useCanManageUserGraduations(signedIn, validId);
  const history = useAllUserGraduations(validId);
  const remove = useDeleteGraduation(validId ?? 0);

  const withGraduations = history.bySport.filter((entry) => entry.graduations.length > 0);
  const addPath = `/graduation-form?userId=${validId}`;

  const confirmDelete = (graduation: Graduation) => {
    Alert.alert(t('history.deleteConfirm'), undefined, [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('common:buttons.delete'),
        style: 'destructive',
        onPress: () => {
          remove.mutate(graduation.id, {
            onSuccess: () => toast.success(t('history.deleted')),
            onError: (failure) => toast.error(failure.message, t('history.deleteFailed')),
          });
        },
      },
    ]);
  };

  let body;
  if (history.isLoading) {
    body = (
      <>
        <SkeletonPlaceholder variant="section" height={140} className={styles.skeleton} />
        <SkeletonPlaceholder variant="section" height={140} className={styles.skeleton} />
      </>
    );
  } else if (history.isError && withGraduations.length === 0) {
    body = (
      <div className={styles.card}>
        <div className={styles.emptyCard}>
          <p className={styles.emptyText}>{t('history.loadFailed')}</p>
          <Button title={t('common:buttons.retry')} variant="secondary" onClick={() => void history.refetch()} />
        </div>
      </div>
    );
  } else if (withGraduations.length === 0) {
    body = (
      <div className={styles.card}>
        <div className={styles.emptyCard}>
          <Icon icon={ribbonOutline} size={48} color="var(--color-textMuted)" />
          <h2 className={styles.emptyTitle}>{t('history.emptyTitle')}</h2>
          <p className={styles.emptyText}>{canManage ? t('history.emptyManage') : t('history.emptyReadOnly')}</p>
          {canManage ? <Button title={t('history.addFirst')} leftIcon={add} onClick={() => void navigate(addPath)} /> : null}
        </div>
      </div>
    );
  } else {
    body = (
      <>
        {canManage ? (
          <button type="button" className={styles.addCard} onClick={() => void navigate(addPath)}>
            <Icon icon={add} size={22} />
            {t('common:buttons.add')}
          </button>
        ) : null}
        {withGraduations.map((entry) => (
          <SportSection
            key={entry.sport.id}
            entry={entry}
            photoUrl={photoUrl}
            onEdit={canManage && validId ? (graduation) => void navigate(editGraduationPath(validId, graduation)) : undefined}
            onDelete={canManage ? confirmDelete : undefined}
          />
        ))}
      </>
    );
  }

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('history.title')} />
      <div className={styles.body}>{body}</div>
    </div>
  );
}

interface SportSectionProps {
  entry: SportGraduations;
  photoUrl?: string | null;
  onEdit?: (graduation: Graduation) => void;
  onDelete?: (graduation: Graduation) => void;
}

function SportSection({ entry, photoUrl, onEdit, onDelete }: SportSectionProps) {
  const [expanded, setExpanded] = useState(true);
  const language = useCurrentLanguage();
  const grades = useReferenceDataStore((state) => state.gradesBySlug[entry.sport.slug]?.[language]);
  const bodyId = `graduations-${entry.sport.slug}`;
  return (
    <section className={styles.card}>
      <button
        type="button"
        className={styles.sectionHeader}
        aria-expanded={expanded}
        aria-controls={bodyId}
        onClick={() => setExpanded((open) => !open)}
      >
        <Icon icon={ribbonOutline} size={20} color="var(--color-primary)" />
        <span className={styles.sectionTitle}>{entry.sport.name}</span>
        <span className={styles.count}>{entry.graduations.length}</span>
        <Icon icon={chevronDown} size={18} className={`${styles.chevron} ${expanded ? styles.chevronOpen : ''}`} />
      </button>
      {expanded ? (
        <div id={bodyId} className={styles.sectionBody}>
          <GraduationTimeline
            graduations={entry.graduations}
            sportGrades={grades}
            photoUrl={photoUrl}
            onEdit={onEdit}
            onDelete={onDelete}
          />
        </div>
      ) : null}
    </section>
  );
}
