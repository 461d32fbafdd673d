import { useEffect, useRef, useState } from 'react';
import { todayKey, type DayKey } from './days';

/**
 * Today's key, renewed when the window comes back into view on another
 * calendar day than the one it was left on. `onNewDay` runs then, so the
 * views can jump back to today.
 */
export function useDateRefreshOnForeground(timeZone: string, onNewDay?: (today: DayKey) => void): DayKey {
  const [today, setToday] = useState(() => todayKey(timeZone));
  const callback = useRef(onNewDay);
  callback.current = onNewDay;
  const shown = useRef(today);

  useEffect(() => {
    const check = () => {
      if (document.visibilityState !== 'visible') return;
      const now = todayKey(timeZone);
      if (shown.current === now) return;
      shown.current = now;
      setToday(now);
      callback.current?.(now);
    };
    check();
    document.addEventListener('visibilitychange', check);
    window.addEventListener('focus', check);
    return () => {
      document.removeEventListener('visibilitychange', check);
      window.removeEventListener('focus', check);
    };
  }, [timeZone]);

  return today;
}
