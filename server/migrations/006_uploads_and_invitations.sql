-- Files people upload (academy logos and covers now; user photos, materials
-- and shop pictures later), and e-mail invitations into an academy.

CREATE TABLE uploads (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  purpose TEXT NOT NULL CHECK (purpose IN ('user_photo', 'academy_logo', 'academy_cover', 'competition_cover',
                                           'feed_photo', 'shop_photo', 'sizing_chart')),
  academy_id BIGINT REFERENCES academies (id),
  uploader_id BIGINT NOT NULL REFERENCES users (id),
  -- Random, made by the server: the file's name on disk and in its address.
  storage_key TEXT NOT NULL UNIQUE,
  -- The type the upload address was signed for; the bytes are checked against it.
  content_type TEXT NOT NULL,
  byte_size BIGINT,
  -- Hex SHA-256 of the bytes: the file's ETag.
  sha256 TEXT,
  -- Set once the bytes arrived; a key is written once and never again.
  stored_at TIMESTAMPTZ,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX uploads_academy ON uploads (academy_id, purpose);

CREATE TABLE invitations (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  academy_id BIGINT NOT NULL REFERENCES academies (id),
  -- Trimmed and lower-cased.
  email TEXT NOT NULL,
  role TEXT NOT NULL CHECK (role IN ('owner', 'professor')),
  status TEXT NOT NULL DEFAULT 'pending' CHECK (status IN ('pending', 'accepted', 'revoked', 'expired')),
  -- SHA-256 of the link's token; the token itself is only in the mail.
  token_hash TEXT NOT NULL UNIQUE,
  invited_by BIGINT NOT NULL REFERENCES users (id),
  expires_at TIMESTAMPTZ NOT NULL,
  accepted_at TIMESTAMPTZ,
  accepted_by BIGINT REFERENCES users (id),
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE (academy_id, id)
);
-- One open invitation per person and academy.
CREATE UNIQUE INDEX invitations_one_pending ON invitations (academy_id, email) WHERE status = 'pending';
CREATE INDEX invitations_email ON invitations (email) WHERE status = 'pending';
