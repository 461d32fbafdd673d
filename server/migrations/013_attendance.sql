-- QR check-in: a short-lived token a class's teaching team shows and its
-- students open while signed in. The token is kept in clear: the active-token
-- read rebuilds the link from it, and it is shown on a screen anyway. A class
-- has at most one token that has not been deactivated (expired ones count
-- until the next is generated, which deactivates them in its transaction).
-- Attendance itself lives on class_enrollments (011).

CREATE TABLE qr_attendance_tokens (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  academy_id BIGINT NOT NULL,
  class_id BIGINT NOT NULL,
  token TEXT NOT NULL UNIQUE,
  expires_at TIMESTAMPTZ NOT NULL,
  deactivated_at TIMESTAMPTZ,
  usage_count INTEGER NOT NULL DEFAULT 0,
  last_scan_at TIMESTAMPTZ,
  created_by BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  FOREIGN KEY (academy_id, class_id) REFERENCES classes (academy_id, id) ON DELETE CASCADE
);
CREATE UNIQUE INDEX qr_attendance_tokens_active ON qr_attendance_tokens (class_id) WHERE deactivated_at IS NULL;
