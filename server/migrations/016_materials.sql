-- Teaching materials: an academy's library, its tag vocabulary next to the
-- platform's system tags, the materials and tags a class uses, and the
-- students' ratings of the materials of the classes they attended.

CREATE TABLE tags (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  -- NULL for a system tag, shared by every academy and read-only to them.
  academy_id BIGINT REFERENCES academies (id) ON DELETE CASCADE,
  label TEXT NOT NULL,
  name TEXT NOT NULL,
  color TEXT,
  is_active BOOLEAN NOT NULL DEFAULT TRUE,
  display_order INTEGER,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE (academy_id, name)
);
CREATE UNIQUE INDEX tags_system_name ON tags (name) WHERE academy_id IS NULL;

CREATE TABLE materials (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  academy_id BIGINT NOT NULL REFERENCES academies (id) ON DELETE CASCADE,
  title TEXT NOT NULL,
  content TEXT NOT NULL DEFAULT '',
  youtube_link TEXT,
  web_link TEXT,
  created_by BIGINT REFERENCES users (id) ON DELETE SET NULL,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE (academy_id, id)
);
CREATE INDEX materials_academy ON materials (academy_id, created_at);

CREATE TABLE material_tags (
  academy_id BIGINT NOT NULL,
  material_id BIGINT NOT NULL,
  tag_id BIGINT NOT NULL REFERENCES tags (id) ON DELETE CASCADE,
  position INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (material_id, tag_id),
  FOREIGN KEY (academy_id, material_id) REFERENCES materials (academy_id, id) ON DELETE CASCADE
);
CREATE INDEX material_tags_tag ON material_tags (tag_id);

CREATE TABLE class_materials (
  academy_id BIGINT NOT NULL,
  class_id BIGINT NOT NULL,
  material_id BIGINT NOT NULL,
  position INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (class_id, material_id),
  FOREIGN KEY (academy_id, class_id) REFERENCES classes (academy_id, id) ON DELETE CASCADE,
  FOREIGN KEY (academy_id, material_id) REFERENCES materials (academy_id, id) ON DELETE CASCADE
);
CREATE INDEX class_materials_material ON class_materials (material_id);

CREATE TABLE class_tags (
  academy_id BIGINT NOT NULL,
  class_id BIGINT NOT NULL,
  tag_id BIGINT NOT NULL REFERENCES tags (id) ON DELETE CASCADE,
  position INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (class_id, tag_id),
  FOREIGN KEY (academy_id, class_id) REFERENCES classes (academy_id, id) ON DELETE CASCADE
);
CREATE INDEX class_tags_tag ON class_tags (tag_id);

-- One score per criterion, student, material and class. A submission
-- upserts the criteria it carries and keeps the others.
CREATE TABLE material_ratings (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  academy_id BIGINT NOT NULL,
  class_id BIGINT NOT NULL,
  material_id BIGINT NOT NULL,
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  rating_type TEXT NOT NULL
    CHECK (rating_type IN ('understanding', 'relevance', 'execution', 'explanation', 'difficulty')),
  score INTEGER NOT NULL CHECK (score BETWEEN 1 AND 5),
  comment TEXT,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE (class_id, material_id, user_id, rating_type),
  FOREIGN KEY (academy_id, class_id) REFERENCES classes (academy_id, id) ON DELETE CASCADE,
  FOREIGN KEY (academy_id, material_id) REFERENCES materials (academy_id, id) ON DELETE CASCADE
);
CREATE INDEX material_ratings_academy ON material_ratings (academy_id, created_at);
CREATE INDEX material_ratings_material ON material_ratings (material_id, class_id);
CREATE INDEX material_ratings_class_user ON material_ratings (class_id, user_id);
CREATE INDEX material_ratings_user ON material_ratings (user_id, material_id);

-- The platform's vocabulary, offered to every academy.
INSERT INTO tags (academy_id, label, name, color, display_order) VALUES
  (NULL, 'Garde', 'garde', '#3B82F6', 0),
  (NULL, 'Passage de garde', 'passage-de-garde', '#10B981', 1),
  (NULL, 'Soumission', 'soumission', '#EF4444', 2),
  (NULL, 'Balayage', 'balayage', '#F59E0B', 3),
  (NULL, 'Renversement', 'renversement', '#F59E0B', 4),
  (NULL, 'Projection', 'projection', '#8B5CF6', 5),
  (NULL, 'Sortie', 'sortie', '#06B6D4', 6),
  (NULL, 'Contrôle', 'controle', '#6D28D9', 7),
  (NULL, 'Dos', 'dos', '#EC4899', 8),
  (NULL, 'Montée', 'montee', '#1D4ED8', 9),
  (NULL, 'Défense', 'defense', '#B91C1C', 10),
  (NULL, 'Échauffement', 'echauffement', '#6EE7B7', 11);
