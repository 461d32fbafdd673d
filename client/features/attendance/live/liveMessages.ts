// Frames of a class's attendance channel, read defensively: the channel is
// the only input here that does not go through the API client.

export interface ScanCountUpdate {
  classId: number;
  tokenId: number;
  usageCount: number;
  /** Empty when the server did not say. */
  lastScanAt: string;
}

export type AttendanceLiveMessage =
  | { event: 'qr_scan_count_updated'; data: ScanCountUpdate }
  | { event: 'connected' | 'heartbeat' | (string & {}); data?: undefined };

const numberOr0 = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);

/** The message a text frame carries, or null when it cannot be read. */
export function parseLiveFrame(frame: unknown): AttendanceLiveMessage | null {
  if (typeof frame !== 'string') return null;
  let body: unknown;
  try {
    body = JSON.parse(frame);
  } catch {
    return null;
  }
  if (typeof body !== 'object' || body === null) return null;
  const { event, data } = body as { event?: unknown; data?: unknown };
  if (typeof event !== 'string') return null;
  if (event !== 'qr_scan_count_updated') return { event };
  const fields = (typeof data === 'object' && data !== null ? data : {}) as Record<string, unknown>;
  return {
    event,
    data: {
      classId: numberOr0(fields.classId),
      tokenId: numberOr0(fields.tokenId),
      usageCount: numberOr0(fields.usageCount),
      lastScanAt: typeof fields.lastScanAt === 'string' ? fields.lastScanAt : '',
    },
  };
}
