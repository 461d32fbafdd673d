import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { format } from 'date-fns';
import { ellipsisVertical } from 'ionicons/icons';
import { Avatar } from '@/components/ui/Avatar';
import { IconButton } from '@/components/ui/IconButton';
import { BeltColorDot } from '@/features/belts/BeltColorDot';
import type { Grade } from '@/features/belts/types';
import { getDateLocale } from '@/utils/dateLocale';
import { calendarDayToLocalDate } from './formRules';
import { graduationLabel, timelineOrder } from './historyRules';
import type { Graduation } from './types';
import styles from './GraduationScreens.module.css';

export interface GraduationTimelineProps {
  graduations: Graduation[];
  sportGrades: Grade[] | undefined;
  /** "avatar": the user's portrait ringed by each belt; "dot": a belt swatch. */
  mode?: 'avatar' | 'dot';
  photoUrl?: string | null;
  /** Present for those who may change the entries. */
  onEdit?: (graduation: Graduation) => void;
  onDelete?: (graduation: Graduation) => void;
}

/** An award day as "dd MMM yyyy" in the interface language. */
export function formatAwarded(value: string): string {
  const date = calendarDayToLocalDate(value);
  return date ? format(date, 'dd MMM yyyy', { locale: getDateLocale() }) : '';
}

/** A user's belts in one sport, newest first, joined by a line. */
export function GraduationTimeline({ graduations, sportGrades, mode = 'avatar', photoUrl, onEdit, onDelete }: GraduationTimelineProps) {
  const { t } = useTranslation(['graduations', 'common']);
  const ordered = timelineOrder(graduations);
  return (
    <ol className={styles.timeline}>
      {ordered.map((graduation, index) => (
        <li key={graduation.id} className={styles.entry} data-testid="graduation-entry">
          <div className={styles.rail}>
            {mode === 'avatar' ? (
              <Avatar size={36} photoUrl={photoUrl} beltColor={graduation.beltColor} />
            ) : (
              <BeltColorDot beltColor={graduation.beltColor} size={16} outlined={graduation.beltColor === 'White'} outlineColor="var(--color-border)" />
            )}
            {index < ordered.length - 1 ? <span className={styles.line} aria-hidden /> : null}
          </div>
          <div className={styles.entryText}>
            <span className={styles.entryLabel}>{graduationLabel(graduation, sportGrades, t)}</span>
            <span className={styles.entryMeta}>{formatAwarded(graduation.dateAwarded)}</span>
            {graduation.awardedBy ? (
              <span className={styles.entryMeta}>{t('history.awardedBy', { name: graduation.awardedBy })}</span>
            ) : null}
            {graduation.notes ? <span className={styles.entryNotes}>{graduation.notes}</span> : null}
          </div>
          {onEdit && onDelete ? <EntryMenu onEdit={() => onEdit(graduation)} onDelete={() => onDelete(graduation)} /> : null}
        </li>
      ))}
    </ol>
  );
}

function EntryMenu({ onEdit, onDelete }: { onEdit: () => void; onDelete: () => void }) {
  const { t } = useTranslation(['graduations', 'common']);
  const [open, setOpen] = useState(false);
  const choose = (action: () => void) => () => {
    setOpen(false);
    action();
  };
  return (
    <div className={styles.menuAnchor}>
      <IconButton icon={ellipsisVertical} size={20} label={t('history.entryMenu')} onPress={() => setOpen((shown) => !shown)} color="var(--color-textSecondary)" />
      {open ? (
        <>
          <div className={styles.menuBackdrop} onClick={() => setOpen(false)} aria-hidden />
          <div className={styles.menu} role="menu">
            <button type="button" role="menuitem" className={styles.menuItem} onClick={choose(onEdit)}>
              {t('common:buttons.edit')}
            </button>
            <button type="button" role="menuitem" className={`${styles.menuItem} ${styles.destructive}`} onClick={choose(onDelete)}>
              {t('common:buttons.delete')}
            </button>
          </div>
        </>
      ) : null}
    </div>
  );
}
