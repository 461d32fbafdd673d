import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { alertCircleOutline, createOutline, openOutline, playCircleOutline, swapHorizontalOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { Avatar } from '@/components/ui/Avatar';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { Icon } from '@/components/ui/Icon';
import { ErrorState, ListSkeleton } from '@/components/ui/list/ListStates';
import { useDismiss } from '@/components/ui/navigation';
import { Toast } from '@/components/ui/toast/toastStore';
import { BeltText } from '@/features/members/BeltText';
import { ConditionBadge } from '@/features/profile/condition/ConditionBadge';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { AnalyticsEvents, track } from '@/services/analytics';
import { formatLocaleTime } from '@/utils/dateLocale';
import { useCancelClass, useClass, useReactivateClass } from '../queries';
import { classEnd, eventDate, isCanceled, isMoved } from '../schedule';
import { personBelt, personName, type ClassPerson, type ClassRecord } from '../types';
import { classTitle, formatDay } from './classText';
import { OWNER_DEFAULT_DURATION_MIN } from './OwnerClassRow';
import styles from './OwnerClasses.module.css';

const CANCEL_REASON = 'Canceled by owner';

/** One stored class as its academy's owner sees it, with edit, cancel and reactivate. */
export function OwnerClassDetailScreen() {
  const { t } = useTranslation(['classes', 'common']);
  const { id } = useParams();
  const classId = Number(id);
  const academyId = useActiveAcademyId();
  const query = useClass(academyId, Number.isInteger(classId) && classId > 0 ? classId : null);
  const k = query.data;

  if (!k) {
    return (
      <div className={styles.screen}>
        <DetailHeader title={t('ownerClasses.detail.title')} />
        <div className={styles.body}>
          {query.isError ? <ErrorState error={query.error} onRetry={() => void query.refetch()} /> : <ListSkeleton rows={4} />}
        </div>
      </div>
    );
  }
  return <ClassDetail k={k} academyId={academyId} />;
}

function ClassDetail({ k, academyId }: { k: ClassRecord; academyId: number | null }) {
  const { t } = useTranslation(['classes', 'common']);
  const navigate = useNavigate();
  const dismiss = useDismiss();
  const cancel = useCancelClass(academyId);
  const reactivate = useReactivateClass(academyId);
  const title = classTitle(k, t);
  const start = eventDate(k);
  const canceled = isCanceled(k);

  if (!start) {
    return (
      <div className={styles.screen}>
        <DetailHeader title={title} />
        <div className={styles.body}>
          <div className={`${styles.banner} ${styles.banner_canceled}`} role="alert">
            <Icon icon={alertCircleOutline} size={20} />
            {t('ownerClasses.detail.invalidDate')}
          </div>
        </div>
      </div>
    );
  }

  const minutes = k.duration_min && k.duration_min > 0 ? k.duration_min : OWNER_DEFAULT_DURATION_MIN;
  const end = classEnd(start, minutes, OWNER_DEFAULT_DURATION_MIN);
  const students = k.students ?? [];

  const changeStatus = () => {
    const confirmText = canceled
      ? t('ownerClasses.detail.reactivateConfirm', { title })
      : t('ownerClasses.detail.cancelConfirm', { title });
    const run = async () => {
      try {
        if (canceled) {
          await reactivate.mutateAsync({ classId: k.id });
          void track(AnalyticsEvents.CLASS_RESCHEDULED, { class_id: k.id });
          Toast.show({ type: 'success', message: t('ownerClasses.detail.reactivated') });
        } else {
          await cancel.mutateAsync({ classId: k.id, reason: CANCEL_REASON });
          void track(AnalyticsEvents.CLASS_CANCELLED, { class_id: k.id });
          Toast.show({ type: 'success', message: t('ownerClasses.detail.canceled') });
        }
        dismiss();
      } catch (failure) {
        const fallback = canceled ? t('ownerClasses.detail.reactivateFailed') : t('ownerClasses.detail.cancelFailed');
        Toast.show({ type: 'error', message: errorMessageOr(failure, fallback) });
      }
    };
    Alert.alert(canceled ? t('ownerClasses.detail.reactivate') : t('ownerClasses.detail.cancel'), confirmText, [
      { text: t('common:buttons.no'), style: 'cancel' },
      { text: t('common:buttons.yes'), style: canceled ? 'default' : 'destructive', onPress: () => void run() },
    ]);
  };

  return (
    <div className={styles.screen}>
      <DetailHeader title={title} />
      <div className={styles.body}>
        {canceled ? (
          <div className={`${styles.banner} ${styles.banner_canceled}`} role="status">
            <Icon icon={alertCircleOutline} size={20} />
            {t('ownerClasses.detail.canceledBanner')}
          </div>
        ) : isMoved(k) ? (
          <div className={`${styles.banner} ${styles.banner_moved}`} role="status">
            <Icon icon={swapHorizontalOutline} size={20} />
            {t('ownerClasses.detail.movedBanner')}
          </div>
        ) : null}

        <section className={styles.section}>
          <h2 className={styles.heading}>{formatDay(start, 'EEEE d MMMM yyyy')}</h2>
          <p className={styles.muted}>
            {t('ownerClasses.detail.timeRange', { start: formatLocaleTime(start), end: formatLocaleTime(end), duration: minutes })}
          </p>
          {k.address ? <p className={styles.muted}>{k.address.name || k.address.formatted_address}</p> : null}
        </section>

        {k.description ? (
          <Section title={t('ownerClasses.detail.description')}>
            <p className={styles.text}>{k.description}</p>
          </Section>
        ) : null}

        <Section title={t('ownerClasses.detail.professor')}>
          {k.professor ? <Person person={k.professor} /> : <p className={styles.muted}>{t('ownerClasses.noProfessor')}</p>}
        </Section>

        <Section title={t('ownerClasses.detail.students', { count: students.length })}>
          {students.length > 0 ? (
            <ul className={styles.people}>
              {students.map((student) => (
                <li key={student.id}>
                  <Person person={student} withContact />
                </li>
              ))}
            </ul>
          ) : (
            <p className={styles.muted}>{t('ownerClasses.detail.noStudents')}</p>
          )}
        </Section>

        {k.videos && k.videos.length > 0 ? (
          <Section title={t('ownerClasses.detail.videos')}>
            <ul className={styles.people}>
              {k.videos.map((video) => (
                <li key={video.id}>
                  <a className={styles.person} href={video.url} target="_blank" rel="noreferrer">
                    <Icon icon={playCircleOutline} size={22} />
                    <span className={styles.ellipsis}>{video.title || video.url}</span>
                  </a>
                </li>
              ))}
            </ul>
          </Section>
        ) : null}

        <div className={styles.buttons}>
          <Button title={t('ownerClasses.detail.edit')} leftIcon={createOutline} onClick={() => navigate(`/owner/classes/${k.id}/edit`)} />
          <Button
            title={canceled ? t('ownerClasses.detail.reactivate') : t('ownerClasses.detail.cancel')}
            variant={canceled ? 'success' : 'outline-destructive'}
            loading={cancel.isPending || reactivate.isPending}
            onClick={changeStatus}
          />
          <Button
            title={t('ownerClasses.detail.openClassScreen')}
            variant="secondary"
            leftIcon={openOutline}
            onClick={() => navigate(`/course-modal?id=${k.id}&academyId=${k.academy_id ?? academyId ?? ''}`)}
          />
        </div>
      </div>
    </div>
  );
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section className={styles.section}>
      <h3 className={styles.sectionTitle}>{title}</h3>
      {children}
    </section>
  );
}

function Person({ person, withContact = false }: { person: ClassPerson; withContact?: boolean }) {
  const name = personName(person);
  const belt = personBelt(person);
  return (
    <div className={styles.person}>
      <Avatar size={44} photoUrl={person.profilePictureUrl} beltColor={belt} label={name} />
      <span className={styles.personLines}>
        <span className={`${styles.title} ${styles.ellipsis}`}>{name}</span>
        {withContact && person.email ? <span className={`${styles.muted} ${styles.ellipsis}`}>{person.email}</span> : null}
        {belt || person.condition ? (
          <span className={styles.meta}>
            {belt ? <BeltText code={belt} /> : null}
            <ConditionBadge condition={person.condition} size="small" showLabel />
          </span>
        ) : null}
      </span>
    </div>
  );
}
