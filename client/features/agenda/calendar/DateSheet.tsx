import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { chevronBack, chevronForward } from 'ionicons/icons';
import { IconButton } from '@/components/ui/IconButton';
import { ModalHeader } from '@/components/ui/ModalHeader';
import sheet from '@/components/ui/PickerSheet.module.css';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { addMonths, monthGridDays, monthStartOf, type DayKey } from './days';
import { dayNumberText, monthHeading, weekdayNames } from './dateTexts';
import styles from './DateSheet.module.css';

interface DateSheetProps {
  selected: DayKey;
  today: DayKey;
  first: DayKey;
  last: DayKey;
  onSelect: (day: DayKey) => void;
  onClose: () => void;
}

/** A month calendar of the days the day view lists; the others cannot be picked. */
export function DateSheet({ selected, today, first, last, onSelect, onClose }: DateSheetProps) {
  const { t } = useTranslation('agenda');
  const [month, setMonth] = useState(monthStartOf(selected));
  useEscapeKey(onClose);
  const canGoBack = month > monthStartOf(first);
  const canGoOn = month < monthStartOf(last);

  return (
    <div className={sheet.overlay} onClick={onClose}>
      <div
        className={sheet.dialog}
        role="dialog"
        aria-modal="true"
        aria-label={t('calendar.selectDate')}
        onClick={(e) => e.stopPropagation()}
      >
        <ModalHeader title={t('calendar.selectDate')} onClose={onClose} />
        <div className={styles.body}>
          <div className={styles.header}>
            <span className={styles.month}>{monthHeading(month)}</span>
            <span className={styles.arrows}>
              {canGoBack ? (
                <IconButton icon={chevronBack} size={20} label={t('calendar.previousMonth')} onPress={() => setMonth(addMonths(month, -1))} />
              ) : null}
              {canGoOn ? (
                <IconButton icon={chevronForward} size={20} label={t('calendar.nextMonth')} onPress={() => setMonth(addMonths(month, 1))} />
              ) : null}
            </span>
          </div>
          <div className={styles.grid}>
            {weekdayNames().map((name) => (
              <span key={name} className={styles.weekday}>
                {name}
              </span>
            ))}
            {monthGridDays(month).map((day) => {
              const listed = day >= first && day <= last;
              const outside = day.slice(0, 7) !== month.slice(0, 7);
              return (
                <button
                  key={day}
                  type="button"
                  disabled={!listed}
                  aria-pressed={day === selected}
                  aria-label={day}
                  className={[
                    styles.day,
                    outside ? styles.outside : '',
                    day === today ? styles.today : '',
                    day === selected ? styles.selected : '',
                  ].join(' ')}
                  onClick={() => onSelect(day)}
                >
                  {dayNumberText(day)}
                </button>
              );
            })}
          </div>
        </div>
      </div>
    </div>
  );
}
