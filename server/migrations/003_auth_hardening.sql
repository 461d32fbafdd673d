-- Lockouts keyed by a hash of their subject (no e-mail or address in clear)
-- with a lock that grows with each repetition, and the addresses each account
-- has signed in from. Rows say when they stop mattering and are purged then.
-- The counters of 002 are only minutes of memory: they are dropped, not moved.

DROP TABLE auth_throttles;

CREATE TABLE auth_throttles (
  -- keyed hash of the action and its subject (account, address or both)
  subject_hash TEXT PRIMARY KEY,
  window_start TIMESTAMPTZ NOT NULL,
  failures INTEGER NOT NULL DEFAULT 0,
  -- locks so far: the next one lasts twice as long as the last
  locks INTEGER NOT NULL DEFAULT 0,
  locked_until TIMESTAMPTZ,
  expires_at TIMESTAMPTZ NOT NULL,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX auth_throttles_expiry ON auth_throttles (expires_at);

-- An account and an address it completed a sign-in from (hashed together):
-- failures spread over many addresses do not slow its owner down there.
CREATE TABLE auth_known_addresses (
  subject_hash TEXT PRIMARY KEY,
  expires_at TIMESTAMPTZ NOT NULL
);
CREATE INDEX auth_known_addresses_expiry ON auth_known_addresses (expires_at);
