import { getAuthToken } from '@/services/apiClient';
import { openLiveChannel } from '@/services/http/liveChannel';
import { parseLiveFrame, type AttendanceLiveMessage } from './liveMessages';

export type AttendanceLiveListener = (message: AttendanceLiveMessage) => void;

const MAX_RECONNECTS = 5;
const NORMAL_CLOSURE = 1000;
// WebSocket ready states (the constants are not on every WebSocket stand-in).
const OPEN = 1;
const CLOSING = 2;

/** 1, 2, 4, 8, 16 seconds, never more than 30. */
export const reconnectDelay = (attempt: number) => Math.min(1000 * 2 ** attempt, 30_000);

type Open = (path: string, token: string | null) => WebSocket;

/**
 * The one live connection to a class's attendance channel. Listeners outlive
 * connections: a dropped channel is reopened for them, and the last listener
 * to leave closes it.
 */
export function createAttendanceWebSocket(open: Open = openLiveChannel) {
  let token: string | null = null;
  let socket: WebSocket | null = null;
  let classId: number | null = null;
  let attempts = 0;
  let retry: ReturnType<typeof setTimeout> | null = null;
  const listeners = new Set<AttendanceLiveListener>();

  const emit = (message: AttendanceLiveMessage) => {
    for (const listener of [...listeners]) {
      try {
        listener(message);
      } catch (error) {
        // One broken screen must not silence the others.
        console.error(error);
      }
    }
  };

  const cancelRetry = () => {
    if (retry !== null) clearTimeout(retry);
    retry = null;
  };

  const openFor = (id: number) => {
    const ws = open(`/api/classes/${id}/attendance/ws`, token ?? getAuthToken());
    socket = ws;
    // A replaced or closed socket may still report; only the current one counts.
    ws.onopen = () => {
      if (ws !== socket) return;
      attempts = 0;
      emit({ event: 'connected' });
    };
    ws.onmessage = (event: MessageEvent) => {
      if (ws !== socket) return;
      const message = parseLiveFrame(event.data);
      if (message) emit(message);
    };
    ws.onclose = () => {
      if (ws !== socket) return;
      socket = null;
      if (classId !== id || listeners.size === 0 || attempts >= MAX_RECONNECTS) return;
      const delay = reconnectDelay(attempts);
      attempts += 1;
      retry = setTimeout(() => {
        retry = null;
        if (classId === id && socket === null) openFor(id);
      }, delay);
    };
  };

  const disconnect = () => {
    cancelRetry();
    classId = null;
    attempts = 0;
    const ws = socket;
    socket = null;
    if (ws && ws.readyState < CLOSING) {
      ws.close(NORMAL_CLOSURE, 'Client disconnect');
    }
  };

  return {
    setToken(value: string | null) {
      token = value;
    },
    connect(id: number) {
      if (id === classId && (socket !== null || retry !== null)) return;
      disconnect();
      classId = id;
      openFor(id);
    },
    disconnect,
    subscribe(listener: AttendanceLiveListener): () => void {
      listeners.add(listener);
      return () => {
        if (!listeners.delete(listener)) return;
        if (listeners.size === 0) disconnect();
      };
    },
    isConnected(id?: number): boolean {
      return socket !== null && socket.readyState === OPEN && (id === undefined || id === classId);
    },
    getCurrentClassId: (): number | null => classId,
  };
}

export type AttendanceWebSocket = ReturnType<typeof createAttendanceWebSocket>;

export const attendanceWebSocket = createAttendanceWebSocket();
