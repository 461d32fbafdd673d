-- Academies, who belongs to them, and where they train. Academies are soft
-- deleted (deleted_at) so a tenant vanishes from every read at once while
-- its history is kept; a maintenance command purges later.

CREATE TABLE academies (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  name TEXT NOT NULL,
  description TEXT NOT NULL DEFAULT '',
  size TEXT CHECK (size IN ('0-10', '10-50', '50-100', '100+')),
  phone TEXT,
  email TEXT,
  website TEXT,
  instagram_url TEXT,
  facebook_url TEXT,
  -- Stored upper-case; codes are matched without regard to case.
  join_code TEXT NOT NULL UNIQUE,
  slug TEXT UNIQUE,
  is_draft BOOLEAN NOT NULL DEFAULT TRUE,
  owner_id BIGINT NOT NULL REFERENCES users (id),
  -- References to uploads arrive with that table.
  profile_picture_id BIGINT,
  cover_picture_id BIGINT,
  has_landing_page BOOLEAN NOT NULL DEFAULT FALSE,
  show_description BOOLEAN NOT NULL DEFAULT TRUE,
  show_info BOOLEAN NOT NULL DEFAULT TRUE,
  show_schedule BOOLEAN NOT NULL DEFAULT TRUE,
  show_team BOOLEAN NOT NULL DEFAULT TRUE,
  show_pricing BOOLEAN NOT NULL DEFAULT TRUE,
  enable_competition_filtering BOOLEAN NOT NULL DEFAULT FALSE,
  -- Basis points: 250 travels as 2.5 (%).
  platform_fee_bp INTEGER NOT NULL DEFAULT 0 CHECK (platform_fee_bp BETWEEN 0 AND 10000),
  stripe_fee_bp INTEGER NOT NULL DEFAULT 0 CHECK (stripe_fee_bp BETWEEN 0 AND 10000),
  onboarding_completed BOOLEAN NOT NULL DEFAULT FALSE,
  -- An IANA zone name: calendar work (days, weeks, months) happens in it.
  time_zone TEXT NOT NULL,
  approved_at TIMESTAMPTZ,
  deleted_at TIMESTAMPTZ,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX academies_owner ON academies (owner_id);

CREATE TABLE academy_memberships (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  academy_id BIGINT NOT NULL REFERENCES academies (id),
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  role TEXT NOT NULL CHECK (role IN ('owner', 'professor', 'student')),
  status TEXT NOT NULL CHECK (status IN ('validated', 'pending_for_approval', 'blocked', 'owner_managed')),
  active_membership BOOLEAN NOT NULL DEFAULT FALSE,
  -- created_at is the "member since" date.
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE (academy_id, user_id),
  CHECK (role <> 'owner' OR status = 'validated')
);
CREATE INDEX academy_memberships_user ON academy_memberships (user_id);
CREATE INDEX academy_memberships_status ON academy_memberships (academy_id, status);

CREATE TABLE academy_addresses (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  academy_id BIGINT NOT NULL REFERENCES academies (id),
  name TEXT NOT NULL,
  -- A place id of the search service, or "MANUAL_…" for a typed address.
  place_id TEXT NOT NULL,
  description TEXT,
  is_primary BOOLEAN NOT NULL DEFAULT FALSE,
  formatted_address TEXT NOT NULL DEFAULT '',
  -- 0 means unknown.
  latitude DOUBLE PRECISION NOT NULL DEFAULT 0,
  longitude DOUBLE PRECISION NOT NULL DEFAULT 0,
  street_number TEXT NOT NULL DEFAULT '',
  street_name TEXT NOT NULL DEFAULT '',
  city TEXT NOT NULL DEFAULT '',
  postal_code TEXT NOT NULL DEFAULT '',
  country TEXT NOT NULL DEFAULT '',
  country_code TEXT NOT NULL DEFAULT '',
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE (academy_id, id)
);
-- At most one primary per academy; the handlers keep it at exactly one.
CREATE UNIQUE INDEX academy_addresses_one_primary ON academy_addresses (academy_id) WHERE is_primary;
