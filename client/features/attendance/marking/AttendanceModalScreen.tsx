import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useSearchParams } from 'react-router';
import { alertCircleOutline, checkmarkDoneOutline, peopleOutline, qrCodeOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { SkeletonPlaceholder } from '@/components/ui/SkeletonPlaceholder';
import { StickyButton } from '@/components/ui/StickyButton';
import { Toast } from '@/components/ui/toast/toastStore';
import { useClass } from '@/features/classes/queries';
import type { ClassRecord } from '@/features/classes/types';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { AnalyticsEvents, track } from '@/services/analytics';
import { isApiError } from '@/services/http/apiError';
import {
  allPresent,
  bulkAttendanceOf,
  initialMarkingMap,
  markingCounts,
  sortStudentsByName,
  type MarkingMap,
} from './attendanceRules';
import { AttendanceSwitch } from './AttendanceSwitch';
import { useBulkMarkAttendance } from './queries';
import type { AttendanceStatus } from './types';
import styles from './Attendance.module.css';

const CLOSE_DELAY_MS = 1000;
// The QR screen's title when the class has none; it travels in the address.
const QR_FALLBACK_TITLE = 'Cours';

const positive = (text: string | null) => {
  const value = Number(text);
  return text && Number.isInteger(value) && value > 0 ? value : null;
};

/** Hand marking of a class's attendance (`?classId=&academyId=`), for its teaching team and the academy's managers. */
export function AttendanceModalScreen() {
  const { t } = useTranslation(['attendance', 'common']);
  const [params] = useSearchParams();
  const activeAcademyId = useActiveAcademyId();
  const classId = positive(params.get('classId'));
  const academyId = positive(params.get('academyId')) ?? activeAcademyId;
  const query = useClass(academyId, classId);

  let content;
  if (classId !== null && query.isPending) {
    content = (
      <div className={styles.body} role="status" aria-busy aria-label={t('common:loading')}>
        <SkeletonPlaceholder variant="section" height={72} />
        {[0, 1, 2, 3].map((i) => (
          <SkeletonPlaceholder key={i} variant="section" height={96} />
        ))}
      </div>
    );
  } else if (!query.data) {
    content = <StateMessage icon={alertCircleOutline} text={t('marking.loadFailed')} />;
  } else if ((query.data.students ?? []).length === 0) {
    content = <StateMessage icon={peopleOutline} text={t('marking.noStudents')} />;
  } else {
    return <MarkingView k={query.data} academyId={query.data.academy_id ?? academyId} />;
  }
  return (
    <div className={styles.screen}>
      <ModalHeader title={t('marking.title')} />
      <div className={styles.scroll}>{content}</div>
    </div>
  );
}

function StateMessage({ icon, text }: { icon: string; text: string }) {
  const { t } = useTranslation(['attendance', 'common']);
  const dismiss = useDismiss();
  return (
    <div className={styles.stateView} role="alert">
      <Icon icon={icon} size={56} color="var(--color-textSecondary)" />
      <p className={styles.muted}>{text}</p>
      <Button title={t('common:buttons.back')} variant="secondary" onClick={dismiss} />
    </div>
  );
}

function MarkingView({ k, academyId }: { k: ClassRecord; academyId: number | null }) {
  const { t } = useTranslation(['attendance', 'common']);
  const navigate = useNavigate();
  const dismiss = useDismiss();
  const save = useBulkMarkAttendance(academyId, k.id);
  // Students taking part in a coming competition would come first, with a
  // badge; the academy has no competitions yet, so the order is by name alone.
  const students = useMemo(() => sortStudentsByName(k.students ?? []), [k.students]);
  const studentIds = useMemo(() => students.map((s) => s.id), [students]);
  const [marks, setMarks] = useState<MarkingMap>(() => initialMarkingMap(k.student_classes));
  const [saved, setSaved] = useState(false);
  const closeTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  useEffect(() => () => {
    if (closeTimer.current) clearTimeout(closeTimer.current);
  }, []);

  const counts = markingCounts(marks, studentIds);
  const empty = Object.keys(marks).length === 0;
  const busy = save.isPending || saved;
  const title = k.title?.trim() ?? '';

  const mark = (studentId: number, status: AttendanceStatus) => setMarks((current) => ({ ...current, [studentId]: status }));

  const askAllPresent = () =>
    Alert.alert(t('marking.allPresentTitle'), t('marking.allPresentMessage'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      { text: t('common:buttons.confirm'), onPress: () => setMarks((current) => ({ ...current, ...allPresent(studentIds) })) },
    ]);

  const openQr = () =>
    navigate(`/qr-attendance-display?classId=${k.id}&classTitle=${encodeURIComponent(title || QR_FALLBACK_TITLE)}`);

  const submit = () => {
    if (empty) {
      Alert.alert(t('marking.emptyTitle'), t('marking.emptyMessage'));
      return;
    }
    save.mutate(
      { attendance: bulkAttendanceOf(marks) },
      {
        onSuccess: () => {
          setSaved(true);
          void track(AnalyticsEvents.CLASS_ATTENDANCE_MARKED, {
            class_id: k.id,
            present_count: counts.attended + counts.late,
            absent_count: counts.absent,
          });
          Toast.show({ type: 'success', message: t('marking.saved') });
          closeTimer.current = setTimeout(dismiss, CLOSE_DELAY_MS);
        },
        onError: (error) =>
          Toast.show({
            type: 'error',
            title: t('marking.saveFailed'),
            message: isApiError(error) && error.message ? error.message : undefined,
          }),
      },
    );
  };

  const tally: [string, number][] = [
    ['attended', counts.attended],
    ['late', counts.late],
    ['absent', counts.absent],
    ['excused', counts.excused],
    ['total', counts.total],
  ];

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('marking.title')} />
      <div className={styles.scroll}>
        <div className={styles.body}>
          {title ? <p className={styles.classTitle}>{title}</p> : null}
          <dl className={styles.counts} data-testid="marking-counts">
            {tally.map(([id, value]) => (
              <div key={id} className={`${styles.count} ${styles[`text_${id}`] ?? ''}`}>
                <dd>{value}</dd>
                <dt>{t(`marking.counts.${id}`)}</dt>
              </div>
            ))}
          </dl>
          <div className={styles.toolbar}>
            <Button title={t('marking.allPresent')} variant="secondary" size="small" leftIcon={checkmarkDoneOutline} onClick={askAllPresent} disabled={busy} />
            <Button title={t('marking.qrCode')} variant="secondary" size="small" leftIcon={qrCodeOutline} onClick={openQr} />
          </div>
          <ul className={styles.rows}>
            {students.map((student) => (
              <AttendanceSwitch
                key={student.id}
                student={student}
                status={marks[student.id]}
                onChange={(status) => mark(student.id, status)}
                disabled={busy}
              />
            ))}
          </ul>
        </div>
      </div>
      <StickyButton title={t('marking.save')} onPress={submit} disabled={empty || saved} loading={save.isPending} />
    </div>
  );
}
