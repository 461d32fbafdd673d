import { useEffect, useRef, useState } from 'react';
import { attendanceWebSocket } from './attendanceWebSocket';

/**
 * The scans of the class's code: `initialCount` (what the server last said),
 * then each live update for this class until the server says anew.
 */
export function useQrScanCount(classId: number, initialCount: number): number {
  const [live, setLive] = useState<{ from: number; count: number } | null>(null);
  const initial = useRef(initialCount);
  useEffect(() => {
    initial.current = initialCount;
  }, [initialCount]);

  useEffect(() => {
    const unsubscribe = attendanceWebSocket.subscribe((message) => {
      const update = message.event === 'qr_scan_count_updated' ? message.data : undefined;
      if (update && update.classId === classId) {
        setLive({ from: initial.current, count: update.usageCount });
      }
    });
    attendanceWebSocket.connect(classId);
    return unsubscribe;
  }, [classId]);

  return live !== null && live.from === initialCount ? live.count : initialCount;
}
