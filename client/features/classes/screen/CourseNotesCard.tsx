import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { addOutline, createOutline, trashOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { IconButton } from '@/components/ui/IconButton';
import { Toast } from '@/components/ui/toast/toastStore';
import { useClassNotes } from '../queries';
import type { ClassNote } from '../types';
import { messageOf } from './joinFailure';
import { mayAddNote, mayChangeNote, maySave, NOTE_MAX_LENGTH, savingDeletes } from './notesRules';
import styles from './CourseModal.module.css';

interface Props {
  classId: number;
  academyId: number | null;
  notes: ClassNote[];
  userId: number | null;
  canEditAnyNote: boolean;
}

/** The teaching team's notes on a class: one per author, 500 characters at most. */
export function CourseNotesCard({ classId, academyId, notes, userId, canEditAnyNote }: Props) {
  const { t } = useTranslation(['classes', 'common']);
  const { save, remove } = useClassNotes(academyId, classId);
  // The note being written: an existing one by its id, a new one without.
  const [editing, setEditing] = useState<{ note: ClassNote | null; draft: string } | null>(null);
  const stored = editing?.note ? editing.note.notes : null;

  const deleteNote = (note: ClassNote) =>
    Alert.alert(t('classNotes.deleteTitle'), t('classNotes.deleteMessage'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('common:buttons.delete'),
        style: 'destructive',
        onPress: () =>
          remove.mutate(note.id, {
            onSuccess: () => {
              setEditing(null);
              Toast.show({ type: 'success', message: t('classNotes.deleted') });
            },
            onError: (error) => Toast.show({ type: 'error', title: t('classNotes.deleteFailed'), message: messageOf(error) }),
          }),
      },
    ]);

  const submit = () => {
    if (!editing) return;
    if (editing.note && savingDeletes(editing.draft, stored)) {
      deleteNote(editing.note);
      return;
    }
    save.mutate(
      { noteId: editing.note?.id, text: editing.draft.trim() },
      {
        onSuccess: () => {
          setEditing(null);
          Toast.show({ type: 'success', message: t('classNotes.saved') });
        },
        onError: (error) => Toast.show({ type: 'error', title: t('classNotes.saveFailed'), message: messageOf(error) }),
      },
    );
  };

  return (
    <section id="class-section-notes" className={styles.card}>
      <div className={styles.cardHead}>
        <h2 className={styles.cardTitle}>{t('classNotes.title')}</h2>
        {!editing && mayAddNote(notes, userId) ? (
          <Button title={t('classNotes.add')} variant="secondary" size="small" leftIcon={addOutline} onClick={() => setEditing({ note: null, draft: '' })} />
        ) : null}
      </div>
      <p className={styles.cardHint}>{t('classNotes.teamOnly')}</p>
      {notes.length === 0 && !editing ? <p className={styles.cardHint}>{t('classNotes.empty')}</p> : null}
      {notes.map((note) =>
        editing?.note?.id === note.id ? null : (
          <article key={note.id} className={styles.note}>
            <div className={styles.noteHead}>
              <span>{[note.createdBy?.firstName, note.createdBy?.lastName].filter(Boolean).join(' ') || t('classNotes.unknownAuthor')}</span>
              {mayChangeNote(note, userId, canEditAnyNote) && !editing ? (
                <span className={styles.noteButtons}>
                  <IconButton icon={createOutline} size={18} label={t('classNotes.edit')} onPress={() => setEditing({ note, draft: note.notes })} />
                  <IconButton icon={trashOutline} size={18} label={t('classNotes.delete')} onPress={() => deleteNote(note)} color="var(--color-error)" />
                </span>
              ) : null}
            </div>
            <p className={styles.noteText}>{note.notes}</p>
          </article>
        ),
      )}
      {editing ? (
        <div className={styles.editor}>
          <textarea
            className={styles.textarea}
            value={editing.draft}
            maxLength={NOTE_MAX_LENGTH}
            aria-label={t('classNotes.editorLabel')}
            placeholder={t('classNotes.placeholder')}
            onChange={(event) => setEditing({ ...editing, draft: event.target.value.slice(0, NOTE_MAX_LENGTH) })}
            autoFocus
          />
          <div className={styles.editorFoot}>
            <span className={styles.muted} aria-live="polite">
              {editing.draft.length} / {NOTE_MAX_LENGTH}
            </span>
            <span className={styles.editorButtons}>
              <Button title={t('common:buttons.cancel')} variant="secondary" size="small" onClick={() => setEditing(null)} />
              <Button
                title={t('common:buttons.save')}
                size="small"
                disabled={!maySave(editing.draft, stored)}
                loading={save.isPending}
                onClick={submit}
              />
            </span>
          </div>
        </div>
      ) : null}
    </section>
  );
}
