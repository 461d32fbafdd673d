-- An academy's timetable: rules that repeat a class, who teaches them by
-- default, and the members enrolled in every session. The dated sessions are
-- rows of classes, stored once per (rule, academy-local day) through the
-- unique key of 011. classes.recurrence_rule_id gets no foreign key: SQLite
-- cannot add one to an existing table, so deleting a rule detaches or
-- deletes its classes itself.

CREATE TABLE recurrence_rules (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  academy_id BIGINT NOT NULL REFERENCES academies (id),
  title TEXT NOT NULL DEFAULT '',
  description TEXT NOT NULL DEFAULT '',
  frequency TEXT NOT NULL CHECK (frequency IN ('daily', 'weekly', 'monthly', 'yearly')),
  repeat_interval INTEGER NOT NULL DEFAULT 1 CHECK (repeat_interval >= 1),
  -- The first session; its academy-local time of day is every session's.
  start_date TIMESTAMPTZ NOT NULL,
  -- Weekly rules: day codes in week order, "MO,WE".
  by_day TEXT NOT NULL DEFAULT '',
  duration_min INTEGER NOT NULL DEFAULT 60 CHECK (duration_min BETWEEN 1 AND 1440),
  -- The last academy-local day with a session, inclusive.
  until_day TEXT,
  occurrence_count INTEGER CHECK (occurrence_count IS NULL OR occurrence_count >= 1),
  max_capacity INTEGER CHECK (max_capacity IS NULL OR max_capacity >= 1),
  professor_id BIGINT REFERENCES users (id) ON DELETE SET NULL,
  address_id BIGINT REFERENCES academy_addresses (id) ON DELETE SET NULL,
  required_materials TEXT NOT NULL DEFAULT '[]',
  difficulty TEXT CHECK (difficulty IN ('all_levels', 'beginner', 'intermediate', 'advanced')),
  need_subscription BOOLEAN NOT NULL DEFAULT FALSE,
  sport_id BIGINT REFERENCES sports (id),
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE (academy_id, id),
  CHECK (until_day IS NULL OR occurrence_count IS NULL)
);
CREATE INDEX recurrence_rules_academy ON recurrence_rules (academy_id, start_date);

CREATE TABLE recurrence_rule_assistants (
  academy_id BIGINT NOT NULL,
  rule_id BIGINT NOT NULL,
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (rule_id, user_id),
  FOREIGN KEY (academy_id, rule_id) REFERENCES recurrence_rules (academy_id, id) ON DELETE CASCADE
);

CREATE TABLE rule_auto_enrollments (
  academy_id BIGINT NOT NULL,
  rule_id BIGINT NOT NULL,
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (rule_id, user_id),
  FOREIGN KEY (academy_id, rule_id) REFERENCES recurrence_rules (academy_id, id) ON DELETE CASCADE
);
