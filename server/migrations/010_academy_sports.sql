-- The sports an academy teaches. A list given by the owner replaces the set.
CREATE TABLE academy_sports (
  academy_id BIGINT NOT NULL REFERENCES academies (id),
  sport_id BIGINT NOT NULL REFERENCES sports (id),
  PRIMARY KEY (academy_id, sport_id)
);

-- Finding the academies of a sport (filters, statistics).
CREATE INDEX academy_sports_sport ON academy_sports (sport_id);
