-- Service configuration read by the client's version gate (GET /api/config)
-- and written by `matwise-server config set` or an administrator. Only the
-- four known keys are ever stored; a missing maintenanceMessage means none.
CREATE TABLE platform_config (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP
);

INSERT INTO platform_config (key, value) VALUES
  ('maintenance', 'false'),
  ('androidAppLastVersion', '1.0.9'),
  ('androidAppLastMandatoryVersion', '1.0.0');
