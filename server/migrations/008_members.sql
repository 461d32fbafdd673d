-- What the member lists search and sort on. A large academy has tens of
-- thousands of members: the list walks that academy's memberships through
-- (academy_id, status) or (academy_id, user_id) and never another academy's.

-- Names and address folded to plain lower-case ASCII ("Élodie" finds
-- "elodie"), written by the server with every change of those fields, so one
-- LIKE serves both engines without an extension. Rows from before this
-- column get a lower-cased copy; their next profile change folds accents.
-- The two names folded the same way are what lists sort by, so "Élodie"
-- sits among the e's on both engines whatever their collation.
ALTER TABLE users ADD COLUMN search_text TEXT NOT NULL DEFAULT '';
ALTER TABLE users ADD COLUMN first_name_key TEXT NOT NULL DEFAULT '';
ALTER TABLE users ADD COLUMN last_name_key TEXT NOT NULL DEFAULT '';
UPDATE users SET search_text = lower(first_name || ' ' || last_name || ' ' || COALESCE(email, '')),
                 first_name_key = lower(first_name), last_name_key = lower(last_name);

CREATE INDEX users_first_name_key ON users (first_name_key, last_name_key);
CREATE INDEX users_last_name_key ON users (last_name_key, first_name_key);
CREATE INDEX users_birthday ON users (birthday);
CREATE INDEX users_belt_color ON users (belt_color);
CREATE INDEX academy_memberships_role ON academy_memberships (academy_id, role);
CREATE INDEX academy_memberships_since ON academy_memberships (academy_id, created_at);
-- Administrators' list of accounts, newest first, without the tombstones.
CREATE INDEX users_live ON users (deleted_at, id);
