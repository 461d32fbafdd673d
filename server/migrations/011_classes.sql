-- Dated sessions of an academy, who teaches them, who comes, and the staff's
-- notes and videos. Every child row carries the academy and points at its
-- class through (academy_id, class_id), so no row can reach into another
-- academy. recurrence_rule_id stays a plain column until the rules table
-- exists; the materials and tags of a class come with those tables.

CREATE TABLE classes (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  academy_id BIGINT NOT NULL REFERENCES academies (id),
  recurrence_rule_id BIGINT,
  -- The academy-local day of the rule's occurrence: storing one is idempotent on it.
  occurrence_day TEXT,
  title TEXT NOT NULL DEFAULT '',
  description TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL DEFAULT 'normal' CHECK (status IN ('normal', 'moved', 'canceled')),
  original_date TIMESTAMPTZ NOT NULL,
  actual_date TIMESTAMPTZ,
  duration_min INTEGER NOT NULL DEFAULT 60 CHECK (duration_min BETWEEN 1 AND 1440),
  professor_id BIGINT REFERENCES users (id) ON DELETE SET NULL,
  address_id BIGINT REFERENCES academy_addresses (id) ON DELETE SET NULL,
  max_capacity INTEGER CHECK (max_capacity IS NULL OR max_capacity >= 1),
  -- A list of short texts, returned as stored.
  required_materials TEXT NOT NULL DEFAULT '[]',
  difficulty TEXT CHECK (difficulty IN ('all_levels', 'beginner', 'intermediate', 'advanced')),
  sport_id BIGINT REFERENCES sports (id),
  need_subscription BOOLEAN NOT NULL DEFAULT FALSE,
  cancel_reason TEXT,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE (academy_id, id),
  UNIQUE (recurrence_rule_id, occurrence_day),
  -- A class is moved exactly when it has a new date; a canceled one keeps whichever it had.
  CHECK (status = 'canceled' OR (status = 'moved') = (actual_date IS NOT NULL))
);
CREATE INDEX classes_academy_date ON classes (academy_id, original_date);
CREATE INDEX classes_academy_professor ON classes (academy_id, professor_id, original_date);
-- Period lists also find moved classes by their new date.
CREATE INDEX classes_academy_actual_date ON classes (academy_id, actual_date);

CREATE TABLE class_assistants (
  academy_id BIGINT NOT NULL,
  class_id BIGINT NOT NULL,
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (class_id, user_id),
  FOREIGN KEY (academy_id, class_id) REFERENCES classes (academy_id, id) ON DELETE CASCADE
);
CREATE INDEX class_assistants_user ON class_assistants (user_id);

-- Enrolment and attendance are one row, so they cannot disagree. starts_at
-- and duration_min copy the class's event start for range scans.
CREATE TABLE class_enrollments (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  academy_id BIGINT NOT NULL,
  class_id BIGINT NOT NULL,
  -- Accounts are tombstoned, never deleted, except the academy-managed ones
  -- an owner removes: their enrolments go with them.
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  enrollment_status TEXT NOT NULL CHECK (enrollment_status IN ('booked', 'trial', 'canceled')),
  attendance_status TEXT CHECK (attendance_status IN ('attended', 'late', 'absent', 'excused')),
  source TEXT NOT NULL CHECK (source IN ('self', 'staff', 'auto')),
  -- The products table comes later; then this points at the covering subscription.
  subscription_id BIGINT,
  starts_at TIMESTAMPTZ NOT NULL,
  duration_min INTEGER NOT NULL,
  marked_by BIGINT REFERENCES users (id) ON DELETE SET NULL,
  marked_at TIMESTAMPTZ,
  marked_via TEXT CHECK (marked_via IN ('staff', 'qr')),
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE (class_id, user_id),
  FOREIGN KEY (academy_id, class_id) REFERENCES classes (academy_id, id) ON DELETE CASCADE
);
CREATE INDEX class_enrollments_user ON class_enrollments (academy_id, user_id, starts_at);
CREATE INDEX class_enrollments_starts ON class_enrollments (academy_id, starts_at);

-- One note per author and class, read by the teaching team.
CREATE TABLE class_notes (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  academy_id BIGINT NOT NULL,
  class_id BIGINT NOT NULL,
  notes TEXT NOT NULL,
  created_by BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  updated_by BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE (class_id, created_by),
  FOREIGN KEY (academy_id, class_id) REFERENCES classes (academy_id, id) ON DELETE CASCADE
);

CREATE TABLE class_videos (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  academy_id BIGINT NOT NULL,
  class_id BIGINT NOT NULL,
  title TEXT NOT NULL DEFAULT '',
  url TEXT NOT NULL,
  position INTEGER NOT NULL DEFAULT 0,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  FOREIGN KEY (academy_id, class_id) REFERENCES classes (academy_id, id) ON DELETE CASCADE
);
CREATE INDEX class_videos_class ON class_videos (class_id, position);
