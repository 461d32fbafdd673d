-- Outgoing mail waits here until a sender delivers it, so a request never
-- waits on the relay and a mail exists exactly when the change that caused it
-- commits. Senders of every instance share the table: a row is claimed
-- (claimed_until) before it is sent, so only one of them sends it.

CREATE TABLE mail_outbox (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  recipient TEXT NOT NULL,
  subject TEXT NOT NULL,
  body_text TEXT NOT NULL,
  body_html TEXT,
  attempts INTEGER NOT NULL DEFAULT 0,
  -- NULL once sent or given up: no further attempt.
  next_attempt_at TIMESTAMPTZ,
  claimed_until TIMESTAMPTZ,
  sent_at TIMESTAMPTZ,
  -- The transport's reason for the last failure; never addresses or secrets.
  last_error TEXT,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX mail_outbox_due ON mail_outbox (next_attempt_at) WHERE next_attempt_at IS NOT NULL;
CREATE INDEX mail_outbox_sent ON mail_outbox (sent_at) WHERE sent_at IS NOT NULL;
