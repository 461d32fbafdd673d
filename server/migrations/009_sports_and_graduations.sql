-- Sports, their belts, federations (reference data shipped here, read-only
-- through the API) and the belt promotions of each user.

CREATE TABLE sports (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  slug TEXT NOT NULL UNIQUE,
  -- Academies' sport pickers leave club activities out.
  kind TEXT NOT NULL CHECK (kind IN ('combat_sport', 'club_activity')),
  can_graduate BOOLEAN NOT NULL,
  sort_order INTEGER NOT NULL
);

-- Names by language; a language without a row reads the French one.
CREATE TABLE sport_names (
  sport_id BIGINT NOT NULL REFERENCES sports (id),
  lang TEXT NOT NULL,
  name TEXT NOT NULL,
  PRIMARY KEY (sport_id, lang)
);

-- One row per belt and stripe count: a belt worn with up to four stripes has
-- five rows, stripes 0 standing for the belt itself.
CREATE TABLE grades (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  sport_id BIGINT NOT NULL REFERENCES sports (id),
  code TEXT NOT NULL,
  stripes INTEGER NOT NULL DEFAULT 0 CHECK (stripes BETWEEN 0 AND 4),
  sort_order INTEGER NOT NULL,
  primary_color TEXT NOT NULL,
  secondary_color TEXT,
  is_child_grade BOOLEAN NOT NULL,
  is_adult_grade BOOLEAN NOT NULL,
  UNIQUE (sport_id, code, stripes)
);

-- A belt has one name whatever its stripes.
CREATE TABLE grade_names (
  sport_id BIGINT NOT NULL REFERENCES sports (id),
  code TEXT NOT NULL,
  lang TEXT NOT NULL,
  name TEXT NOT NULL,
  PRIMARY KEY (sport_id, code, lang)
);

CREATE TABLE federations (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  slug TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  logo_url TEXT
);

CREATE TABLE graduations (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id BIGINT NOT NULL REFERENCES users (id) ON DELETE CASCADE,
  sport_id BIGINT NOT NULL REFERENCES sports (id),
  belt_color TEXT NOT NULL,
  stripes INTEGER NOT NULL DEFAULT 0 CHECK (stripes BETWEEN 0 AND 4),
  -- A calendar day, "YYYY-MM-DD".
  date_awarded TEXT NOT NULL,
  awarded_by TEXT,
  notes TEXT,
  created_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP,
  updated_at TIMESTAMPTZ NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE INDEX graduations_user_sport ON graduations (user_id, sport_id, date_awarded);

INSERT INTO sports (slug, kind, can_graduate, sort_order) VALUES
  ('jjb', 'combat_sport', TRUE, 1),
  ('grappling', 'combat_sport', TRUE, 2),
  ('judo', 'combat_sport', TRUE, 3),
  ('mma', 'combat_sport', FALSE, 4),
  ('conditioning', 'club_activity', FALSE, 5);

WITH names (slug, fr, en, es, de, it, ja, nl, pt_pt, pt_br) AS (VALUES
  ('jjb', 'Jiu-jitsu brésilien', 'Brazilian Jiu-Jitsu', 'Jiu-jitsu brasileño', 'Brasilianisches Jiu-Jitsu',
   'Jiu-jitsu brasiliano', 'ブラジリアン柔術', 'Braziliaans jiujitsu', 'Jiu-jitsu brasileiro', 'Jiu-jitsu brasileiro'),
  ('grappling', 'Grappling', 'Grappling', 'Grappling', 'Grappling', 'Grappling', 'グラップリング', 'Grappling',
   'Grappling', 'Grappling'),
  ('judo', 'Judo', 'Judo', 'Judo', 'Judo', 'Judo', '柔道', 'Judo', 'Judo', 'Judô'),
  ('mma', 'MMA', 'MMA', 'MMA', 'MMA', 'MMA', '総合格闘技', 'MMA', 'MMA', 'MMA'),
  ('conditioning', 'Préparation physique', 'Strength and conditioning', 'Preparación física', 'Athletiktraining',
   'Preparazione atletica', 'フィジカルトレーニング', 'Conditietraining', 'Preparação física', 'Preparação física')
), langs (lang) AS (VALUES ('fr'), ('en'), ('es'), ('de'), ('it'), ('ja'), ('nl'), ('pt-PT'), ('pt-BR'))
INSERT INTO sport_names (sport_id, lang, name)
SELECT s.id, l.lang,
       CASE l.lang WHEN 'fr' THEN n.fr WHEN 'en' THEN n.en WHEN 'es' THEN n.es WHEN 'de' THEN n.de
                   WHEN 'it' THEN n.it WHEN 'ja' THEN n.ja WHEN 'nl' THEN n.nl WHEN 'pt-PT' THEN n.pt_pt
                   ELSE n.pt_br END
FROM names n JOIN sports s ON s.slug = n.slug CROSS JOIN langs l;

-- Belts by sport with the most stripes they are worn with; the order of a
-- grade follows the belt catalogue (belt_codes), then its stripes.
WITH belts (sport, code, max_stripes, child, adult) AS (VALUES
  -- Children (4 to 15), then adults; white is both.
  ('jjb', 'White', 4, TRUE, TRUE),
  ('jjb', 'GrayWhite', 4, TRUE, FALSE), ('jjb', 'Gray', 4, TRUE, FALSE), ('jjb', 'GrayBlack', 4, TRUE, FALSE),
  ('jjb', 'YellowWhite', 4, TRUE, FALSE), ('jjb', 'Yellow', 4, TRUE, FALSE), ('jjb', 'YellowBlack', 4, TRUE, FALSE),
  ('jjb', 'OrangeWhite', 4, TRUE, FALSE), ('jjb', 'Orange', 4, TRUE, FALSE), ('jjb', 'OrangeBlack', 4, TRUE, FALSE),
  ('jjb', 'GreenWhite', 4, TRUE, FALSE), ('jjb', 'Green', 4, TRUE, FALSE), ('jjb', 'GreenBlack', 4, TRUE, FALSE),
  ('jjb', 'Blue', 4, FALSE, TRUE), ('jjb', 'Purple', 4, FALSE, TRUE), ('jjb', 'Brown', 4, FALSE, TRUE),
  -- A black belt's degrees are belts of their own.
  ('jjb', 'Black', 0, FALSE, TRUE),
  ('jjb', 'Black1', 0, FALSE, TRUE), ('jjb', 'Black2', 0, FALSE, TRUE), ('jjb', 'Black3', 0, FALSE, TRUE),
  ('jjb', 'Black4', 0, FALSE, TRUE), ('jjb', 'Black5', 0, FALSE, TRUE), ('jjb', 'Black6', 0, FALSE, TRUE),
  ('jjb', 'Coral7', 0, FALSE, TRUE), ('jjb', 'Coral8', 0, FALSE, TRUE),
  ('jjb', 'Red9', 0, FALSE, TRUE), ('jjb', 'Red10', 0, FALSE, TRUE),
  -- No-gi follows the adult jiu-jitsu ladder.
  ('grappling', 'White', 4, TRUE, TRUE), ('grappling', 'Blue', 4, FALSE, TRUE),
  ('grappling', 'Purple', 4, FALSE, TRUE), ('grappling', 'Brown', 4, FALSE, TRUE),
  ('grappling', 'Black', 0, FALSE, TRUE),
  -- Kyu colours (the two-colour ones are children's), then dan grades.
  ('judo', 'White', 0, TRUE, TRUE), ('judo', 'WhiteYellow', 0, TRUE, FALSE), ('judo', 'Yellow', 0, TRUE, TRUE),
  ('judo', 'YellowOrange', 0, TRUE, FALSE), ('judo', 'Orange', 0, TRUE, TRUE), ('judo', 'OrangeGreen', 0, TRUE, FALSE),
  ('judo', 'Green', 0, TRUE, TRUE), ('judo', 'GreenBlue', 0, TRUE, FALSE), ('judo', 'Blue', 0, TRUE, TRUE),
  ('judo', 'BlueBrown', 0, TRUE, FALSE), ('judo', 'Brown', 0, TRUE, TRUE),
  ('judo', 'Black', 0, FALSE, TRUE), ('judo', 'Black2', 0, FALSE, TRUE), ('judo', 'Black3', 0, FALSE, TRUE),
  ('judo', 'Black4', 0, FALSE, TRUE), ('judo', 'Black5', 0, FALSE, TRUE), ('judo', 'Coral6', 0, FALSE, TRUE),
  ('judo', 'Coral7', 0, FALSE, TRUE), ('judo', 'Coral8', 0, FALSE, TRUE),
  ('judo', 'Red9', 0, FALSE, TRUE), ('judo', 'Red10', 0, FALSE, TRUE)
), colours (code, primary_color, secondary_color) AS (VALUES
  ('White', '#FFFFFF', NULL), ('WhiteYellow', '#FFFFFF', '#FACC15'),
  ('GrayWhite', '#9CA3AF', '#FFFFFF'), ('Gray', '#9CA3AF', NULL), ('GrayBlack', '#9CA3AF', '#171717'),
  ('YellowWhite', '#FACC15', '#FFFFFF'), ('Yellow', '#FACC15', NULL), ('YellowOrange', '#FACC15', '#F97316'),
  ('YellowBlack', '#FACC15', '#171717'),
  ('OrangeWhite', '#F97316', '#FFFFFF'), ('Orange', '#F97316', NULL), ('OrangeGreen', '#F97316', '#22C55E'),
  ('OrangeBlack', '#F97316', '#171717'),
  ('GreenWhite', '#22C55E', '#FFFFFF'), ('Green', '#22C55E', NULL), ('GreenBlue', '#22C55E', '#3B82F6'),
  ('GreenBlack', '#22C55E', '#171717'),
  ('Blue', '#3B82F6', NULL), ('BlueBrown', '#3B82F6', '#92400E'), ('Purple', '#A855F7', NULL),
  ('Brown', '#92400E', NULL),
  ('Black', '#171717', NULL), ('Black1', '#171717', NULL), ('Black2', '#171717', NULL), ('Black3', '#171717', NULL),
  ('Black4', '#171717', NULL), ('Black5', '#171717', NULL), ('Black6', '#171717', NULL),
  ('Coral6', '#DC2626', '#FFFFFF'), ('Coral7', '#DC2626', '#171717'), ('Coral8', '#DC2626', '#FFFFFF'),
  ('Red9', '#DC2626', NULL), ('Red10', '#DC2626', NULL)
), stripe_counts (n) AS (VALUES (0), (1), (2), (3), (4))
INSERT INTO grades (sport_id, code, stripes, sort_order, primary_color, secondary_color, is_child_grade,
                    is_adult_grade)
SELECT s.id, b.code, sc.n, bc.rank * 10 + sc.n, c.primary_color, c.secondary_color, b.child, b.adult
FROM belts b
JOIN sports s ON s.slug = b.sport
JOIN belt_codes bc ON bc.code = b.code
JOIN colours c ON c.code = b.code
JOIN stripe_counts sc ON sc.n <= b.max_stripes;

-- Belt names shared by every sport that has the belt.
WITH names (code, fr, en, es, de, it, ja, nl, pt_pt, pt_br) AS (VALUES
  ('White', 'Blanche', 'White', 'Blanco', 'Weiß', 'Bianca', '白帯', 'Wit', 'Branca', 'Branca'),
  ('WhiteYellow', 'Blanche-jaune', 'White-Yellow', 'Blanco-amarillo', 'Weiß-Gelb', 'Bianca-gialla', '白黄帯',
   'Wit-geel', 'Branca-amarela', 'Branca-amarela'),
  ('GrayWhite', 'Grise et blanche', 'Gray/White', 'Gris y blanco', 'Grau-Weiß', 'Grigia e bianca', '灰白帯',
   'Grijs-wit', 'Cinzenta e branca', 'Cinza e branca'),
  ('Gray', 'Grise', 'Gray', 'Gris', 'Grau', 'Grigia', '灰帯', 'Grijs', 'Cinzenta', 'Cinza'),
  ('GrayBlack', 'Grise et noire', 'Gray/Black', 'Gris y negro', 'Grau-Schwarz', 'Grigia e nera', '灰黒帯',
   'Grijs-zwart', 'Cinzenta e preta', 'Cinza e preta'),
  ('YellowWhite', 'Jaune et blanche', 'Yellow/White', 'Amarillo y blanco', 'Gelb-Weiß', 'Gialla e bianca', '黄白帯',
   'Geel-wit', 'Amarela e branca', 'Amarela e branca'),
  ('Yellow', 'Jaune', 'Yellow', 'Amarillo', 'Gelb', 'Gialla', '黄帯', 'Geel', 'Amarela', 'Amarela'),
  ('YellowOrange', 'Jaune-orange', 'Yellow-Orange', 'Amarillo-naranja', 'Gelb-Orange', 'Gialla-arancione', '黄橙帯',
   'Geel-oranje', 'Amarela-laranja', 'Amarela-laranja'),
  ('YellowBlack', 'Jaune et noire', 'Yellow/Black', 'Amarillo y negro', 'Gelb-Schwarz', 'Gialla e nera', '黄黒帯',
   'Geel-zwart', 'Amarela e preta', 'Amarela e preta'),
  ('OrangeWhite', 'Orange et blanche', 'Orange/White', 'Naranja y blanco', 'Orange-Weiß', 'Arancione e bianca',
   '橙白帯', 'Oranje-wit', 'Laranja e branca', 'Laranja e branca'),
  ('Orange', 'Orange', 'Orange', 'Naranja', 'Orange', 'Arancione', '橙帯', 'Oranje', 'Laranja', 'Laranja'),
  ('OrangeGreen', 'Orange-verte', 'Orange-Green', 'Naranja-verde', 'Orange-Grün', 'Arancione-verde', '橙緑帯',
   'Oranje-groen', 'Laranja-verde', 'Laranja-verde'),
  ('OrangeBlack', 'Orange et noire', 'Orange/Black', 'Naranja y negro', 'Orange-Schwarz', 'Arancione e nera',
   '橙黒帯', 'Oranje-zwart', 'Laranja e preta', 'Laranja e preta'),
  ('GreenWhite', 'Verte et blanche', 'Green/White', 'Verde y blanco', 'Grün-Weiß', 'Verde e bianca', '緑白帯',
   'Groen-wit', 'Verde e branca', 'Verde e branca'),
  ('Green', 'Verte', 'Green', 'Verde', 'Grün', 'Verde', '緑帯', 'Groen', 'Verde', 'Verde'),
  ('GreenBlue', 'Verte-bleue', 'Green-Blue', 'Verde-azul', 'Grün-Blau', 'Verde-blu', '緑青帯', 'Groen-blauw',
   'Verde-azul', 'Verde-azul'),
  ('GreenBlack', 'Verte et noire', 'Green/Black', 'Verde y negro', 'Grün-Schwarz', 'Verde e nera', '緑黒帯',
   'Groen-zwart', 'Verde e preta', 'Verde e preta'),
  ('Blue', 'Bleue', 'Blue', 'Azul', 'Blau', 'Blu', '青帯', 'Blauw', 'Azul', 'Azul'),
  ('BlueBrown', 'Bleue-marron', 'Blue-Brown', 'Azul-marrón', 'Blau-Braun', 'Blu-marrone', '青茶帯', 'Blauw-bruin',
   'Azul-castanha', 'Azul-marrom'),
  ('Purple', 'Violette', 'Purple', 'Morado', 'Lila', 'Viola', '紫帯', 'Paars', 'Roxa', 'Roxa'),
  ('Brown', 'Marron', 'Brown', 'Marrón', 'Braun', 'Marrone', '茶帯', 'Bruin', 'Castanha', 'Marrom'),
  ('Black', 'Noire', 'Black', 'Negro', 'Schwarz', 'Nera', '黒帯', 'Zwart', 'Preta', 'Preta'),
  ('Black1', 'Noire 1er degré', 'Black 1st degree', 'Negro 1.er grado', 'Schwarz 1. Grad', 'Nera 1° grado',
   '黒帯 1段', 'Zwart 1e graad', 'Preta 1.º grau', 'Preta 1º grau'),
  ('Black2', 'Noire 2e degré', 'Black 2nd degree', 'Negro 2.º grado', 'Schwarz 2. Grad', 'Nera 2° grado',
   '黒帯 2段', 'Zwart 2e graad', 'Preta 2.º grau', 'Preta 2º grau'),
  ('Black3', 'Noire 3e degré', 'Black 3rd degree', 'Negro 3.er grado', 'Schwarz 3. Grad', 'Nera 3° grado',
   '黒帯 3段', 'Zwart 3e graad', 'Preta 3.º grau', 'Preta 3º grau'),
  ('Black4', 'Noire 4e degré', 'Black 4th degree', 'Negro 4.º grado', 'Schwarz 4. Grad', 'Nera 4° grado',
   '黒帯 4段', 'Zwart 4e graad', 'Preta 4.º grau', 'Preta 4º grau'),
  ('Black5', 'Noire 5e degré', 'Black 5th degree', 'Negro 5.º grado', 'Schwarz 5. Grad', 'Nera 5° grado',
   '黒帯 5段', 'Zwart 5e graad', 'Preta 5.º grau', 'Preta 5º grau'),
  ('Black6', 'Noire 6e degré', 'Black 6th degree', 'Negro 6.º grado', 'Schwarz 6. Grad', 'Nera 6° grado',
   '黒帯 6段', 'Zwart 6e graad', 'Preta 6.º grau', 'Preta 6º grau'),
  ('Coral6', 'Corail 6e degré', 'Coral 6th degree', 'Coral 6.º grado', 'Koralle 6. Grad', 'Corallo 6° grado',
   '紅白帯 6段', 'Koraal 6e graad', 'Coral 6.º grau', 'Coral 6º grau'),
  ('Coral7', 'Corail 7e degré', 'Coral 7th degree', 'Coral 7.º grado', 'Koralle 7. Grad', 'Corallo 7° grado',
   '赤黒帯 7段', 'Koraal 7e graad', 'Coral 7.º grau', 'Coral 7º grau'),
  ('Coral8', 'Corail 8e degré', 'Coral 8th degree', 'Coral 8.º grado', 'Koralle 8. Grad', 'Corallo 8° grado',
   '紅白帯 8段', 'Koraal 8e graad', 'Coral 8.º grau', 'Coral 8º grau'),
  ('Red9', 'Rouge 9e degré', 'Red 9th degree', 'Rojo 9.º grado', 'Rot 9. Grad', 'Rossa 9° grado', '赤帯 9段',
   'Rood 9e graad', 'Vermelha 9.º grau', 'Vermelha 9º grau'),
  ('Red10', 'Rouge 10e degré', 'Red 10th degree', 'Rojo 10.º grado', 'Rot 10. Grad', 'Rossa 10° grado',
   '赤帯 10段', 'Rood 10e graad', 'Vermelha 10.º grau', 'Vermelha 10º grau')
), langs (lang) AS (VALUES ('fr'), ('en'), ('es'), ('de'), ('it'), ('ja'), ('nl'), ('pt-PT'), ('pt-BR')),
belts AS (SELECT DISTINCT sport_id, code FROM grades)
INSERT INTO grade_names (sport_id, code, lang, name)
SELECT b.sport_id, b.code, l.lang,
       CASE l.lang WHEN 'fr' THEN n.fr WHEN 'en' THEN n.en WHEN 'es' THEN n.es WHEN 'de' THEN n.de
                   WHEN 'it' THEN n.it WHEN 'ja' THEN n.ja WHEN 'nl' THEN n.nl WHEN 'pt-PT' THEN n.pt_pt
                   ELSE n.pt_br END
FROM belts b JOIN names n ON n.code = b.code CROSS JOIN langs l;

INSERT INTO federations (slug, name, logo_url) VALUES
  ('ibjjf', 'International Brazilian Jiu-Jitsu Federation', NULL),
  ('cbjj', 'Confederação Brasileira de Jiu-Jitsu', NULL),
  ('cfjjb', 'Confédération Française de Jiu-Jitsu Brésilien', NULL),
  ('ajp', 'Abu Dhabi Jiu-Jitsu Pro', NULL),
  ('uww', 'United World Wrestling', NULL),
  ('ijf', 'International Judo Federation', NULL),
  ('ffjda', 'Fédération Française de Judo, Jujitsu, Kendo et Disciplines Associées', NULL),
  ('ffmma', 'Fédération Française de MMA', NULL);
