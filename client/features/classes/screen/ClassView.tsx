import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { shareSocialOutline } from 'ionicons/icons';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { IconButton } from '@/components/ui/IconButton';
import { ClassMaterialsCard } from '@/features/materials/class/ClassMaterialsCard';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useProfileStore } from '@/stores/profileStore';
import { classEnrollmentState, isFull } from '../enrollmentState';
import { useAssistantProfessors } from '../queries';
import type { Assistant, ClassRecord } from '../types';
import { ClassActionsSheet } from './ClassActionsSheet';
import { ClassFooter } from './ClassFooter';
import { ClassSummaryCard } from './ClassSummaryCard';
import { CourseNotesCard } from './CourseNotesCard';
import { mainButtonOf } from './mainButton';
import { getManagerActions } from './managerActions';
import { AssistantsCard, StudentsCard } from './PeopleCards';
import { classPermissions } from './permissions';
import { useClassScreenActions } from './useClassScreenActions';
import { useShareClass } from './shareClass';
import { VideosCard } from './VideosCard';
import styles from './CourseModal.module.css';

const SCROLL_DELAY_MS = 300;
const SECTIONS = new Set(['students', 'assistants', 'materials', 'tags', 'videos', 'notes']);

interface Props {
  k: ClassRecord;
  academyId: number | null;
  scrollTo: string | null;
}

export function ClassView({ k, academyId, scrollTo }: Props) {
  const { t } = useTranslation('classes');
  const user = useProfileStore((state) => state.user);
  const activeAcademyId = useProfileStore((state) => state.activeAcademyId);
  const userId = user?.id ?? null;
  const assistantsQuery = useAssistantProfessors(k.id);
  const [sheetOpen, setSheetOpen] = useState(false);
  const share = useShareClass();
  const actions = useClassScreenActions(k, academyId, userId);

  const title = k.title?.trim() || t('classScreen.fallbackTitle');
  const permissions = classPermissions(k, user, activeAcademyId);
  const state = classEnrollmentState(k, { userId });
  const button = mainButtonOf(state, { full: isFull(k), canMarkAttendance: permissions.canMarkAttendance });
  const managerActions = academyId === null ? [] : getManagerActions(k, academyId, userId, permissions, state);
  const assistants: Assistant[] = useMemo(
    () => assistantsQuery.data?.assistants ?? (k.assistants ?? []).map((a) => ({ ...a, userId: a.id })),
    [assistantsQuery.data, k.assistants],
  );

  const viewed = useRef<number | null>(null);
  useEffect(() => {
    if (viewed.current === k.id) return;
    viewed.current = k.id;
    void track(AnalyticsEvents.CLASS_VIEWED, { class_id: k.id, recurrence_rule_id: k.recurrence_rule_id ?? null });
  }, [k.id, k.recurrence_rule_id]);

  useEffect(() => {
    if (!scrollTo || !SECTIONS.has(scrollTo)) return;
    const timer = setTimeout(() => {
      document.getElementById(`class-section-${scrollTo}`)?.scrollIntoView({ behavior: 'smooth', block: 'start' });
    }, SCROLL_DELAY_MS);
    return () => clearTimeout(timer);
  }, [scrollTo]);

  const onMain = () => {
    if (button.action === 'join' || button.action === 'login') actions.askJoin();
    else if (button.action === 'leave') actions.askLeave();
  };

  return (
    <div className={styles.screen}>
      <DetailHeader
        title={title}
        rightElement={<IconButton icon={shareSocialOutline} label={t('classScreen.share.label')} onPress={() => void share(title, k.id)} />}
      />
      <div className={styles.body}>
        <ClassSummaryCard
          k={k}
          title={title}
          onChangeProfessor={permissions.canEditClass ? () => actions.changeProfessor(assistants.map((a) => a.userId)) : undefined}
        />
        <StudentsCard students={k.students ?? []} attendance={permissions.canMarkAttendance ? (k.student_classes ?? []) : undefined} />
        {assistants.length > 0 ? (
          <AssistantsCard assistants={assistants} onRemove={permissions.canAssignAssistants ? actions.askRemoveAssistant : undefined} />
        ) : null}
        <ClassMaterialsCard k={k} />
        {k.videos && k.videos.length > 0 ? <VideosCard videos={k.videos} /> : null}
        {/* The server sends the notes only to the class's teaching team and the owners: for them alone the card is live. */}
        {permissions.canEditNotes && k.notes ? (
          <CourseNotesCard
            classId={k.id}
            academyId={academyId}
            notes={k.notes}
            userId={userId}
            canEditAnyNote={permissions.canEditAnyNote}
          />
        ) : null}
      </div>
      <ClassFooter
        button={button}
        classId={k.id}
        title={title}
        busy={actions.busy}
        onAction={onMain}
        onMore={managerActions.length > 0 ? () => setSheetOpen(true) : undefined}
      />
      {sheetOpen && academyId !== null ? (
        <ClassActionsSheet
          actions={managerActions}
          classId={k.id}
          academyId={academyId}
          onClose={() => setSheetOpen(false)}
          run={{ cancel: actions.askCancel, reactivate: actions.askReactivate, leaveAsStudent: actions.askLeave }}
        />
      ) : null}
    </div>
  );
}
