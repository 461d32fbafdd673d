-- Tasks are worked out from the records they are about; only a member's
-- "not for me" is stored, under the task's key ("mark_attendance:812").
CREATE TABLE task_dismissals (
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  academy_id BIGINT NOT NULL REFERENCES academies (id),
  task_key TEXT NOT NULL,
  dismissed_at TIMESTAMPTZ NOT NULL,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (user_id, task_key)
);
CREATE INDEX task_dismissals_academy ON task_dismissals (user_id, academy_id);
