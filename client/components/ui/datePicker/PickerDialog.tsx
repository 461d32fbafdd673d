import { useEffect, useMemo, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { caretDown, caretUp, checkmark, chevronBack, chevronForward } from 'ionicons/icons';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import {
  monthGrid,
  PICKER_HOURS,
  PICKER_MINUTES,
  pickerMonthNames,
  pickerYears,
  snapMinutes,
  withDay,
  withMonthAndYear,
  withTime,
  type DatePickerMode,
} from '@/utils/datePicker';
import { Button } from '../Button';
import { Icon } from '../Icon';
import { IconButton } from '../IconButton';
import { ModalHeader } from '../ModalHeader';
import sheet from '../PickerSheet.module.css';
import styles from './PickerDialog.module.css';

const ROW_HEIGHT = 28;

export interface PickerDialogProps {
  title: string;
  mode: DatePickerMode;
  initialDate: Date;
  onConfirm: (date: Date) => void;
  onCancel: () => void;
}

export function PickerDialog({ title, mode, initialDate, onConfirm, onCancel }: PickerDialogProps) {
  const { t, i18n } = useTranslation();
  const [selected, setSelected] = useState(() =>
    mode === 'datetime' ? withTime(initialDate, initialDate.getHours(), snapMinutes(initialDate.getMinutes())) : initialDate,
  );
  const [shown, setShown] = useState({ year: initialDate.getFullYear(), month: initialDate.getMonth() });
  const [choosing, setChoosing] = useState(false);
  useEscapeKey(onCancel);

  const monthNames = pickerMonthNames(i18n.language ?? 'fr');

  const moveShown = (delta: number) => {
    const next = new Date(shown.year, shown.month + delta, 1);
    setShown({ year: next.getFullYear(), month: next.getMonth() });
  };

  const chooseMonth = (month: number) => {
    const next = withMonthAndYear(selected, shown.year, month);
    setSelected(next);
    setShown({ year: next.getFullYear(), month });
  };

  const chooseYear = (year: number) => {
    const next = withMonthAndYear(selected, year, shown.month);
    setSelected(next);
    setShown({ year, month: shown.month });
  };

  return (
    <div className={sheet.overlay} onClick={onCancel}>
      <div className={sheet.dialog} role="dialog" aria-modal="true" aria-label={title} onClick={(e) => e.stopPropagation()}>
        <ModalHeader title={title} onClose={onCancel} />
        <div className={styles.body}>
          <div className={styles.calendarHeader}>
            <button
              type="button"
              className={styles.monthToggle}
              aria-expanded={choosing}
              onClick={() => setChoosing((open) => !open)}
            >
              {`${monthNames[shown.month]} ${shown.year}`}
              <Icon icon={choosing ? caretUp : caretDown} size={14} />
            </button>
            {choosing ? null : (
              <div className={styles.arrows}>
                <IconButton icon={chevronBack} size={20} label={t('common:datePicker.previousMonth')} onPress={() => moveShown(-1)} />
                <IconButton icon={chevronForward} size={20} label={t('common:datePicker.nextMonth')} onPress={() => moveShown(1)} />
              </div>
            )}
          </div>
          {choosing ? (
            <MonthYearChooser
              monthNames={monthNames}
              month={shown.month}
              year={shown.year}
              onMonth={chooseMonth}
              onYear={chooseYear}
            />
          ) : (
            <MonthCalendar
              year={shown.year}
              month={shown.month}
              selected={selected}
              language={i18n.language ?? 'fr'}
              onDay={(day) => setSelected(withDay(selected, shown.year, shown.month, day))}
            />
          )}
          {mode === 'datetime' ? (
            <div className={styles.time}>
              <p className={styles.timeLabel}>{t('common:dateTime.selectTime')}</p>
              <TimeWheels
                hours={selected.getHours()}
                minutes={selected.getMinutes()}
                onChange={(h, m) => setSelected(withTime(selected, h, m))}
              />
            </div>
          ) : null}
        </div>
        <div className={styles.actions}>
          <Button variant="secondary" title={t('common:buttons.cancel')} onClick={onCancel} />
          <Button title={t('common:buttons.confirm')} onClick={() => onConfirm(selected)} />
        </div>
      </div>
    </div>
  );
}

function MonthCalendar({
  year,
  month,
  selected,
  language,
  onDay,
}: {
  year: number;
  month: number;
  selected: Date;
  language: string;
  onDay: (day: number) => void;
}) {
  const weeks = useMemo(() => monthGrid(year, month), [year, month]);
  // 5 January 2026 is a Monday: the names run Monday to Sunday from there.
  const weekdays = useMemo(() => {
    const format = new Intl.DateTimeFormat(language, { weekday: 'short' });
    return Array.from({ length: 7 }, (_, i) => format.format(new Date(2026, 0, 5 + i)));
  }, [language]);
  const today = new Date();
  const isSelected = (day: number) =>
    selected.getFullYear() === year && selected.getMonth() === month && selected.getDate() === day;
  const isToday = (day: number) => today.getFullYear() === year && today.getMonth() === month && today.getDate() === day;

  return (
    <div className={styles.grid} role="grid">
      {weekdays.map((name) => (
        <span key={name} className={styles.weekday} role="columnheader">
          {name}
        </span>
      ))}
      {weeks.flat().map((day, index) =>
        day === null ? (
          <span key={`pad-${index}`} />
        ) : (
          <button
            key={day}
            type="button"
            role="gridcell"
            aria-selected={isSelected(day)}
            className={[styles.day, isToday(day) ? styles.today : '', isSelected(day) ? styles.selectedDay : ''].join(' ')}
            onClick={() => onDay(day)}
          >
            {day}
          </button>
        ),
      )}
    </div>
  );
}

function MonthYearChooser({
  monthNames,
  month,
  year,
  onMonth,
  onYear,
}: {
  monthNames: string[];
  month: number;
  year: number;
  onMonth: (month: number) => void;
  onYear: (year: number) => void;
}) {
  const { t } = useTranslation();
  const years = useMemo(() => pickerYears(new Date().getFullYear()), []);
  const monthList = useRef<HTMLUListElement>(null);
  const yearList = useRef<HTMLUListElement>(null);

  // Wait for the lists to be laid out before bringing the current choice into view.
  useEffect(() => {
    const timer = setTimeout(() => {
      if (monthList.current) monthList.current.scrollTop = Math.max(0, (month - 2) * ROW_HEIGHT);
      const yearIndex = years.indexOf(year);
      if (yearList.current && yearIndex >= 0) yearList.current.scrollTop = Math.max(0, (yearIndex - 2) * ROW_HEIGHT);
    }, 50);
    return () => clearTimeout(timer);
    // Only on opening: later choices are already in view.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  return (
    <div className={styles.chooser}>
      <ul ref={monthList} className={styles.chooserList} aria-label={t('common:datePicker.month')}>
        {monthNames.map((name, index) => (
          <li key={name}>
            <button
              type="button"
              className={`${styles.chooserRow} ${index === month ? styles.chosen : ''}`}
              aria-pressed={index === month}
              onClick={() => onMonth(index)}
            >
              {name}
              {index === month ? <Icon icon={checkmark} size={16} /> : null}
            </button>
          </li>
        ))}
      </ul>
      <ul ref={yearList} className={styles.chooserList} aria-label={t('common:datePicker.year')}>
        {years.map((value) => (
          <li key={value}>
            <button
              type="button"
              className={`${styles.chooserRow} ${value === year ? styles.chosen : ''}`}
              aria-pressed={value === year}
              onClick={() => onYear(value)}
            >
              {value}
              {value === year ? <Icon icon={checkmark} size={16} /> : null}
            </button>
          </li>
        ))}
      </ul>
    </div>
  );
}

function TimeWheels({ hours, minutes, onChange }: { hours: number; minutes: number; onChange: (h: number, m: number) => void }) {
  const { t } = useTranslation();
  const pad = (n: number) => String(n).padStart(2, '0');
  return (
    <div className={styles.wheels}>
      <Wheel label={t('common:datePicker.hours')} values={PICKER_HOURS} chosen={hours} format={pad} onChoose={(h) => onChange(h, minutes)} />
      <span className={styles.colon}>:</span>
      <Wheel label={t('common:datePicker.minutes')} values={PICKER_MINUTES} chosen={minutes} format={pad} onChoose={(m) => onChange(hours, m)} />
    </div>
  );
}

function Wheel({
  label,
  values,
  chosen,
  format,
  onChoose,
}: {
  label: string;
  values: number[];
  chosen: number;
  format: (n: number) => string;
  onChoose: (value: number) => void;
}) {
  const list = useRef<HTMLUListElement>(null);
  useEffect(() => {
    const index = values.indexOf(chosen);
    if (list.current && index >= 0) list.current.scrollTo?.({ top: index * ROW_HEIGHT, behavior: 'smooth' });
  }, [chosen, values]);
  return (
    <ul ref={list} className={styles.wheel} aria-label={label}>
      {values.map((value) => (
        <li key={value}>
          <button
            type="button"
            className={`${styles.wheelItem} ${value === chosen ? styles.wheelChosen : ''}`}
            aria-pressed={value === chosen}
            onClick={() => onChoose(value)}
          >
            {format(value)}
          </button>
        </li>
      ))}
    </ul>
  );
}
