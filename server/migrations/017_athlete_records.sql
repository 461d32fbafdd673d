-- A user's own athlete records: one sport profile per sport and one licence
-- per federation. Both belong to the user, not to an academy.

CREATE TABLE sport_profiles (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  sport_id BIGINT NOT NULL REFERENCES sports (id),
  description TEXT NOT NULL DEFAULT '',
  gameplan TEXT NOT NULL DEFAULT '',
  game_style TEXT NOT NULL DEFAULT '',
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE (user_id, sport_id)
);

CREATE TABLE federation_licenses (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  federation_id BIGINT NOT NULL REFERENCES federations (id),
  primary_identifier TEXT NOT NULL,
  -- A calendar day, "YYYY-MM-DD", or NULL: no expiry.
  expires_at TEXT,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE (user_id, federation_id)
);

-- Whether a federation's licence numbers are digits only.
ALTER TABLE federations ADD COLUMN identifier_digits_only BOOLEAN NOT NULL DEFAULT FALSE;
UPDATE federations SET identifier_digits_only = TRUE WHERE slug = 'cfjjb';
