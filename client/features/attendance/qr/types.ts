// QR check-in records as the server sends them.

export interface QrToken {
  token_id: number;
  token: string;
  /** The text the code encodes: the web app's check-in address with the token. */
  qr_url: string;
  expires_at: string;
  usage_count: number;
  last_scan_at: string | null;
  class_id: number;
}

export interface ActiveQrToken {
  has_active_token: boolean;
  token: QrToken | null;
}

export interface AttendanceValidation {
  message: string;
  class_id: number;
  class_title: string;
}

export const QR_DURATIONS = [10, 20, 30] as const;
export type QrDuration = (typeof QR_DURATIONS)[number];
export const DEFAULT_QR_DURATION: QrDuration = 10;
