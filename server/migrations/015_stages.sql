-- Workshops: an instructor's event over one or more dates and places, with
-- its topics and participants. A workshop may belong to an academy (the one
-- that proposed or hosts it) or to none (a platform workshop); it keeps its
-- proposer in created_by. Its children go with it.

CREATE TABLE stages (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  academy_id BIGINT REFERENCES academies (id) ON DELETE SET NULL,
  title TEXT NOT NULL,
  description TEXT NOT NULL,
  price_cents BIGINT NOT NULL DEFAULT 0 CHECK (price_cents >= 0),
  status TEXT NOT NULL DEFAULT 'pending' CHECK (status IN ('pending', 'requested', 'validated')),
  type TEXT NOT NULL DEFAULT 'proposed' CHECK (type IN ('proposed', 'confirmed')),
  access TEXT NOT NULL DEFAULT 'public' CHECK (access IN ('public', 'internal')),
  contact_email TEXT,
  contact_phone TEXT,
  instructor_link TEXT,
  created_by BIGINT REFERENCES users (id) ON DELETE SET NULL,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX stages_status ON stages (status);
CREATE INDEX stages_academy ON stages (academy_id);
CREATE INDEX stages_created_by ON stages (created_by);

CREATE TABLE stage_dates (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  stage_id BIGINT NOT NULL REFERENCES stages (id) ON DELETE CASCADE,
  start_time TIMESTAMPTZ NOT NULL,
  end_time TIMESTAMPTZ NOT NULL,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  CHECK (start_time < end_time)
);
CREATE INDEX stage_dates_stage ON stage_dates (stage_id, start_time);
-- The agenda asks one period at a time.
CREATE INDEX stage_dates_start ON stage_dates (start_time);

-- Places and topics keep the order they were sent in (their ids grow with it).
CREATE TABLE stage_locations (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  stage_id BIGINT NOT NULL REFERENCES stages (id) ON DELETE CASCADE,
  address TEXT,
  city TEXT,
  country TEXT,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX stage_locations_stage ON stage_locations (stage_id);

CREATE TABLE stage_themes (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  stage_id BIGINT NOT NULL REFERENCES stages (id) ON DELETE CASCADE,
  theme TEXT NOT NULL,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX stage_themes_stage ON stage_themes (stage_id);

-- Written by the service only: registration is not offered to members yet.
CREATE TABLE stage_participants (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  stage_id BIGINT NOT NULL REFERENCES stages (id) ON DELETE CASCADE,
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE (stage_id, user_id)
);
CREATE INDEX stage_participants_user ON stage_participants (user_id);

-- An academy's request to host a workshop; the body is kept as sent.
CREATE TABLE stage_requests (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  stage_id BIGINT NOT NULL REFERENCES stages (id) ON DELETE CASCADE,
  academy_id BIGINT NOT NULL REFERENCES academies (id),
  body TEXT NOT NULL,
  created_by BIGINT REFERENCES users (id) ON DELETE SET NULL,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX stage_requests_stage ON stage_requests (stage_id);
CREATE INDEX stage_requests_academy ON stage_requests (academy_id);
