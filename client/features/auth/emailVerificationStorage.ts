import { safeLocalStorage, type SafeStorage } from '@/components/ui/safeStorage';
import { StorageKeys } from '@/constants/storageKeys';

// Verification mails are spaced out per address: at most 3 a day, 15 minutes apart.
export const MAX_SENDS_PER_DAY = 3;
export const SEND_INTERVAL_MS = 15 * 60 * 1000;
export const SEND_WINDOW_MS = 24 * 60 * 60 * 1000;

export interface SendRecord {
  sendCount: number;
  /** Milliseconds since the epoch. */
  lastSendTime: number | null;
  /** ISO date-time text: when the daily count last started from 0. */
  resetDate: string;
}

type SendRecords = Record<string, SendRecord>;

function isRecordMap(value: unknown): value is SendRecords {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function readAll(storage: SafeStorage): SendRecords {
  return storage.getJSON(StorageKeys.emailVerification, isRecordMap) ?? {};
}

function asRecord(value: unknown, now: number): SendRecord {
  const raw = (value ?? {}) as Partial<SendRecord>;
  return {
    sendCount: typeof raw.sendCount === 'number' ? raw.sendCount : 0,
    lastSendTime: typeof raw.lastSendTime === 'number' ? raw.lastSendTime : null,
    resetDate: typeof raw.resetDate === 'string' ? raw.resetDate : new Date(now).toISOString(),
  };
}

/** The address's record; an unknown address reads as no sends, counted from now. */
export function getSendRecord(email: string, now = Date.now(), storage: SafeStorage = safeLocalStorage): SendRecord {
  return asRecord(readAll(storage)[email], now);
}

/** False when storage refuses the write; callers keep their counters in memory then. */
export function saveSendRecord(email: string, record: SendRecord, storage: SafeStorage = safeLocalStorage): boolean {
  const all = readAll(storage);
  all[email] = record;
  return storage.setJSON(StorageKeys.emailVerification, all);
}

/** A day after the count last started from 0 it starts again; the last send time is kept. */
export function withDailyReset(record: SendRecord, now: number): SendRecord {
  const since = Date.parse(record.resetDate);
  if (!Number.isNaN(since) && now - since < SEND_WINDOW_MS) return record;
  return { ...record, sendCount: 0, resetDate: new Date(now).toISOString() };
}

export function withSend(record: SendRecord, now: number): SendRecord {
  return { ...record, sendCount: record.sendCount + 1, lastSendTime: now };
}

export interface SendAvailability {
  /** Milliseconds until the next send is allowed by the 15-minute spacing; 0 when none. */
  waitMs: number;
  limitReached: boolean;
  canSend: boolean;
}

export function sendAvailability(record: SendRecord, now: number): SendAvailability {
  const waitMs = record.lastSendTime === null ? 0 : Math.max(0, record.lastSendTime + SEND_INTERVAL_MS - now);
  const limitReached = record.sendCount >= MAX_SENDS_PER_DAY;
  return { waitMs, limitReached, canSend: waitMs === 0 && !limitReached };
}

/**
 * "14:59": minutes, then seconds on two digits. Shows the whole seconds left
 * before the running one, so a fresh 15-minute wait reads 14:59 and its last
 * second reads 0:00.
 */
export function formatWait(ms: number): string {
  const seconds = Math.max(0, Math.ceil(ms / 1000) - 1);
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, '0')}`;
}
