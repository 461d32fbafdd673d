import { useTranslation } from 'react-i18next';
import { useParams } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Avatar } from '@/components/ui/Avatar';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { EmptyState, ErrorState, ListSkeleton } from '@/components/ui/list/ListStates';
import { Toast } from '@/components/ui/toast/toastStore';
import { apiAddress } from '@/features/academies/pictures';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { isApiError } from '@/services/http/apiError';
import { formatLocaleDateLong, formatLocaleTime } from '@/utils/dateLocale';
import { useClass, useUpdateClass } from '../queries';
import { classEnd, eventDate, hasTitle, isCanceled, isMoved } from '../schedule';
import { personBelt, personName, type ClassRecord } from '../types';
import { cardFacts } from './cardFacts';
import { COURSE_DEFAULT_DURATION_MIN } from './courseDays';
import { useProfileStore } from '@/stores/profileStore';
import styles from './Lists.module.css';

/** The older class screen: one class, and a way to cancel it for the academy's members the server lets through. */
export function CourseDetailScreen() {
  const { t } = useTranslation(['classes', 'common']);
  const { id } = useParams();
  const classId = Number(id) || null;
  const academyId = useActiveAcademyId();
  const query = useClass(academyId, classId);
  const klass = query.data;

  return (
    <div className={styles.screen}>
      <DetailHeader title={klass && hasTitle(klass) ? klass.title! : t('courses.detailTitle')} />
      <div className={styles.body}>
        {classId === null ? (
          <EmptyState title={t('courses.notFoundTitle')} message={t('courses.notFoundMessage')} />
        ) : klass ? (
          <CourseDetail klass={klass} academyId={academyId} />
        ) : query.isError ? (
          <ErrorState error={query.error} onRetry={() => void query.refetch()} />
        ) : (
          <ListSkeleton rows={3} rowHeight={96} />
        )}
      </div>
    </div>
  );
}

function CourseDetail({ klass, academyId }: { klass: ClassRecord; academyId: number | null }) {
  const { t, i18n } = useTranslation(['classes', 'common']);
  const userId = useProfileStore((state) => state.user?.id ?? null);
  const update = useUpdateClass(academyId);
  const facts = cardFacts(klass, userId);
  const start = eventDate(klass);
  const minutes = klass.duration_min && klass.duration_min > 0 ? klass.duration_min : COURSE_DEFAULT_DURATION_MIN;
  const canceled = isCanceled(klass);
  const isMember = academyId !== null && (klass.academy_id === undefined || klass.academy_id === academyId);

  const cancel = () =>
    Alert.alert(t('courses.cancelConfirmTitle'), t('courses.cancelConfirmMessage'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('courses.cancelAction'),
        style: 'destructive',
        onPress: () =>
          update.mutate(
            { classId: klass.id, changes: { status: 'canceled' } },
            {
              onSuccess: () => Toast.show({ type: 'success', message: t('courses.canceled') }),
              onError: (error) =>
                Toast.show({
                  type: 'error',
                  title: t('courses.cancelError'),
                  message: isApiError(error) && error.message ? error.message : undefined,
                }),
            },
          ),
      },
    ]);

  const rows: Array<[string, string]> = [
    [t('courses.date'), start ? formatLocaleDateLong(start, i18n.language) : t('courses.invalidDate')],
    [
      t('courses.time'),
      start
        ? t('courses.timeRange', {
            start: formatLocaleTime(start),
            end: formatLocaleTime(classEnd(start, klass.duration_min, COURSE_DEFAULT_DURATION_MIN)),
            duration: minutes,
          })
        : '-',
    ],
    [t('courses.professor'), facts.professor ?? t('classCard.noProfessor')],
    [t('courses.place'), facts.place ?? '-'],
    [
      t('courses.participants'),
      facts.capacity !== null
        ? t('classCard.participantsOfCapacity', { taken: facts.participants, capacity: facts.capacity })
        : t('classCard.participants', { count: facts.participants }),
    ],
  ];
  const students = klass.students ?? [];

  return (
    <>
      {canceled ? <p className={`${styles.banner} ${styles.bannerError}`}>{t('courses.canceledBanner')}</p> : null}
      {!canceled && isMoved(klass) ? <p className={styles.banner}>{t('courses.movedBanner')}</p> : null}
      <section className={styles.section}>
        <h1 className={styles.title}>{hasTitle(klass) ? klass.title : t('classCard.untitled', { id: klass.id })}</h1>
        {facts.enrolled ? <p className={styles.muted}>{t('classCard.enrolled')}</p> : null}
        <dl className={styles.details}>
          {rows.map(([label, value]) => (
            <div key={label} style={{ display: 'contents' }}>
              <dt>{label}</dt>
              <dd>{value}</dd>
            </div>
          ))}
        </dl>
        {klass.description ? <p className={styles.description}>{klass.description}</p> : null}
      </section>
      <section className={styles.section}>
        <h2 className={styles.sectionTitle}>{t('courses.students', { count: students.length })}</h2>
        {students.length === 0 ? (
          <p className={styles.muted}>{t('courses.noStudents')}</p>
        ) : (
          <ul className={styles.people}>
            {students.map((student) => (
              <li key={student.id} className={styles.person}>
                <Avatar
                  size={32}
                  photoUrl={student.profilePictureUrl ? apiAddress(student.profilePictureUrl) : null}
                  beltColor={personBelt(student)}
                  label={personName(student)}
                />
                <span>{personName(student)}</span>
              </li>
            ))}
          </ul>
        )}
      </section>
      {isMember && !canceled ? (
        <div className={styles.footer}>
          <Button title={t('courses.cancelAction')} variant="outline-destructive" loading={update.isPending} onClick={cancel} />
        </div>
      ) : null}
    </>
  );
}
