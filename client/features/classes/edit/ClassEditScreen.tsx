import { useTranslation } from 'react-i18next';
import { useParams, useSearchParams } from 'react-router';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { ErrorState, ListSkeleton } from '@/components/ui/list/ListStates';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useClass } from '../queries';
import { ClassEditForm } from './ClassEditForm';
import styles from './ClassEdit.module.css';

function positive(text: string | null | undefined): number | null {
  const id = Number(text);
  return Number.isInteger(id) && id > 0 ? id : null;
}

/** The editor over the screen it was opened from: `/edit-class?id=`. */
export function EditClassModalScreen() {
  const [params] = useSearchParams();
  return <ClassEditScreen classId={positive(params.get('id'))} modal />;
}

/** The editor inside the owner's area: `/owner/classes/{id}/edit`. */
export function OwnerClassEditScreen() {
  const { id } = useParams();
  return <ClassEditScreen classId={positive(id)} modal={false} />;
}

function ClassEditScreen({ classId, modal }: { classId: number | null; modal: boolean }) {
  const { t } = useTranslation('classes');
  const dismiss = useDismiss();
  const academyId = useActiveAcademyId();
  const query = useClass(academyId, classId);
  const title = t('classEdit.screenTitle');

  let body;
  if (query.data) body = <ClassEditForm k={query.data} academyId={query.data.academy_id ?? academyId} onSaved={dismiss} />;
  else if (query.isError) body = <ErrorState error={query.error} onRetry={() => void query.refetch()} />;
  else if (classId === null) body = <p className={styles.muted}>{t('classEdit.missingClass')}</p>;
  else body = <ListSkeleton rows={4} />;

  return (
    <div className={styles.screen}>
      {modal ? <ModalHeader title={title} /> : <DetailHeader title={title} />}
      <div className={styles.body}>{body}</div>
    </div>
  );
}
