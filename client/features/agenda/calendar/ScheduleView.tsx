import { useState } from 'react';
import { useIsAcademyOwner, useIsProfessor } from '@/features/profile/useRoles';
import { useAcademyTimeZone } from '@/features/recurrence/useAcademyTimeZone';
import { track } from '@/services/analytics';
import { useDesignStore, type HomeViewMode } from '@/stores/designStore';
import type { DayKey } from './days';
import { DayView } from './DayView';
import { MonthView } from './MonthView';
import { useSubscriptionFilterOffered } from './queries';
import { SubscriptionSwitch } from './SubscriptionSwitch';
import { useDateRefreshOnForeground } from './useDateRefreshOnForeground';
import { effectiveViewMode } from './viewMode';
import { ViewModeSwitcher } from './ViewModeSwitcher';
import { WeekView } from './WeekView';
import styles from './ScheduleView.module.css';

/** The schedule tab: the academy's timetable by day, week or month. */
export function ScheduleView() {
  const timeZone = useAcademyTimeZone();
  const isOwner = useIsAcademyOwner();
  const isProfessor = useIsProfessor();
  const homeViewMode = useDesignStore((s) => s.homeViewMode);
  const hasSetHomeViewMode = useDesignStore((s) => s.hasSetHomeViewMode);
  const setHomeViewMode = useDesignStore((s) => s.setHomeViewMode);
  const mode = effectiveViewMode({ homeViewMode, hasSetHomeViewMode, isOwner, isProfessor });
  const filterOffered = useSubscriptionFilterOffered();

  const [positions, setPositions] = useState<{ day: DayKey | null; week: DayKey | null; month: DayKey | null }>({
    day: null,
    week: null,
    month: null,
  });
  // A new calendar day while away brings every view back to today.
  const today = useDateRefreshOnForeground(timeZone, () => setPositions({ day: null, week: null, month: null }));
  const day = positions.day ?? today;

  const chooseMode = (next: HomeViewMode) => {
    setHomeViewMode(next);
    void track('home_view_mode_changed', { view_mode: next });
  };
  const selectDay = (next: DayKey, from: HomeViewMode) => {
    setPositions((p) => ({ ...p, day: next }));
    void track('calendar_date_selected', { date: next, view_mode: from });
  };

  return (
    <div className={styles.schedule} data-testid="schedule-view">
      <div className={styles.toolbar}>
        <ViewModeSwitcher mode={mode} onChange={chooseMode} />
        {filterOffered ? <SubscriptionSwitch /> : null}
      </div>
      {mode === 'day' ? <DayView today={today} selected={day} onSelect={(next) => selectDay(next, 'day')} /> : null}
      {mode === 'week' ? (
        <WeekView today={today} anchor={positions.week ?? today} onAnchor={(week) => setPositions((p) => ({ ...p, week }))} />
      ) : null}
      {mode === 'month' ? (
        <MonthView
          today={today}
          anchor={positions.month ?? today}
          onAnchor={(month) => setPositions((p) => ({ ...p, month }))}
          onOpenDay={(next) => {
            selectDay(next, 'month');
            chooseMode('day');
          }}
        />
      ) : null}
    </div>
  );
}
