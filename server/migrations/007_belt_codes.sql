-- Every belt code the product knows, in rank order from the first white belt
-- to the tenth-degree red belt. Sports list their own grades later; this table
-- is what lists sort members "by belt" with, and what a belt code is checked
-- against while a sport has no grades of its own.

CREATE TABLE belt_codes (
  code TEXT PRIMARY KEY,
  rank INTEGER NOT NULL UNIQUE
);

INSERT INTO belt_codes (code, rank) VALUES
  ('White', 1), ('WhiteYellow', 2), ('GrayWhite', 3), ('Gray', 4), ('GrayBlack', 5),
  ('YellowWhite', 6), ('Yellow', 7), ('YellowOrange', 8), ('YellowBlack', 9),
  ('OrangeWhite', 10), ('Orange', 11), ('OrangeGreen', 12), ('OrangeBlack', 13),
  ('GreenWhite', 14), ('Green', 15), ('GreenBlue', 16), ('GreenBlack', 17),
  ('Blue', 18), ('BlueBrown', 19), ('Purple', 20), ('Brown', 21),
  ('Black', 22), ('Black1', 23), ('Black2', 24), ('Black3', 25), ('Black4', 26), ('Black5', 27), ('Black6', 28),
  ('Coral6', 29), ('Coral7', 30), ('Coral8', 31), ('Red9', 32), ('Red10', 33);
