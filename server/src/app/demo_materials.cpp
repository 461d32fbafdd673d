/*
 * Seeds one academy's teaching library in a single transaction, skipping academies that already
 * have any material. It first maps tag names to ids, system tags first and then the academy's own
 * (reused, or created from kTags), so every sheet's tag names resolve. Each entry of sheets() is
 * then inserted with its links, backdated so that the list reads oldest first, tagged, and filed
 * under its Kind. Finally, each class from the last 42 days up to the end of today is linked to
 * one to three sheets matching its title's Kind. It also gets the first tag of each of those
 * sheets. The counts of sheets and of linked classes are logged when sheets were added.
 */
#include "app/demo_materials.hpp"

#include <spdlog/spdlog.h>

#include <chrono>
#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "academies/store.hpp"
#include "classes/zone.hpp"
#include "db/time.hpp"
#include "materials/store.hpp"

namespace matwise::app {
namespace {

using namespace std::chrono;

// An academy-specific tag. label is what is shown, name is the identifier sheets use in their tags
// list, and color is a hex colour string.
struct OwnTag {
  const char* label;
  const char* name;
  const char* color;
};

// Tags created for the academy when it lacks them, in this display order. When a system tag has
// the same name, the academy's id replaces it in the lookup map, because these are written after
// the system tags.
constexpr OwnTag kTags[] = {
    {"Fondamentaux", "fondamentaux", "#93C5FD"}, {"Demi-garde", "demi-garde", "#10B981"},
    {"De La Riva", "de-la-riva", "#8B5CF6"},     {"Clés de jambe", "cles-de-jambe", "#EF4444"},
    {"No-gi", "no-gi", "#F59E0B"},               {"Compétition", "competition", "#B91C1C"},
    {"Enfants", "enfants", "#F9A8D4"},
};

// Which classes a sheet suits: ground work, standing work, or the warm-up.
enum class Kind { ground, standing, physical };

// One teaching sheet. video asks for a generated video link. Every tag identifier must be among
// the system tags or kTags, because the lookup uses map::at, which throws std::out_of_range on a
// missing name. kind decides which classes the sheet can be linked to.
struct Sheet {
  const char* title;
  const char* content;
  bool video;
  const char* page;  // a web page of the academy's site, or none
  std::vector<const char*> tags;  // identifiers, system or the academy's
  Kind kind;
};

// Built on the first call and shared afterwards. An entry's index matters, since it seeds the
// sheet's video id and its backdated creation time.
const std::vector<Sheet>& sheets() {
  static const std::vector<Sheet> list = {
      {"Triangle depuis la garde fermée – les fondamentaux",
       "Casser la posture, contrôler un bras et passer la jambe par-dessus l'épaule. On verrouille le triangle en "
       "coupant l'angle, puis on tire la tête vers soi avant de serrer les genoux. Attention à bien sortir le bras "
       "piégé du bon côté.",
       true, "https://rhone-jjb.example/fiches/triangle-garde-fermee", {"garde", "soumission", "fondamentaux"},
       Kind::ground},
      {"Armlock depuis la garde fermée",
       "Pied sur la hanche, pivot à 45 degrés et jambe par-dessus la tête. Les genoux restent serrés, les hanches "
       "montent doucement : on contrôle le poignet pouce vers le haut.",
       true, nullptr, {"garde", "soumission", "fondamentaux"}, Kind::ground},
      {"Balayage ciseaux (scissor sweep)",
       "Col et manche en main, tibia en travers du ventre et jambe basse au sol. On tire l'adversaire vers soi pour "
       "alléger ses appuis, puis on fauche en ciseaux et on termine en position montée.",
       true, nullptr, {"garde", "balayage", "fondamentaux"}, Kind::ground},
      {"Balayage pendule depuis la garde fermée",
       "Contrôle de la manche et de la jambe, ouverture de la garde et grand balancier de la jambe libre. Le "
       "mouvement de hanche fait tout le travail ; on finit directement en montée.",
       true, nullptr, {"garde", "balayage"}, Kind::ground},
      {"Kimura depuis la garde fermée",
       "Profiter d'une main posée au sol pour attraper le poignet, passer le bras par-dessus l'épaule et fermer la "
       "figure-quatre. Le buste s'assoit sur le côté pour créer l'angle avant de tourner.",
       true, nullptr, {"garde", "soumission"}, Kind::ground},
      {"Guillotine en sortie de garde",
       "Quand l'adversaire plonge la tête pour passer, on enroule le cou, la lame de l'avant-bras sous le menton. On "
       "ferme la garde et on s'étire vers l'arrière, coude serré contre le corps.",
       false, nullptr, {"soumission", "defense"}, Kind::ground},
      {"Passage de garde torreando",
       "Genoux de l'adversaire contrôlés par le pantalon, on pousse les jambes d'un côté et on contourne de l'autre. "
       "Les hanches restent basses, on plante le genou sur le ventre pour stabiliser.",
       true, nullptr, {"passage-de-garde", "fondamentaux"}, Kind::ground},
      {"Passage knee slice",
       "Le genou tranche la cuisse de l'adversaire en diagonale, avec le sous-crochet et le contrôle du col. On garde "
       "le poids sur lui et on finit en 100 kilos sans laisser revenir la demi-garde.",
       true, "https://rhone-jjb.example/fiches/knee-slice", {"passage-de-garde"}, Kind::ground},
      {"Passage double unders (passage en pile)",
       "Les deux bras sous les jambes, on empile l'adversaire sur ses épaules puis on tourne autour en gardant la "
       "pression. Idéal contre une garde fermée qui s'ouvre haut.",
       false, nullptr, {"passage-de-garde", "controle"}, Kind::ground},
      {"Passage over-under",
       "Un bras par-dessus, un bras par-dessous, la tête collée sur la hanche. On marche autour en écrasant les "
       "hanches avant d'aller chercher le 100 kilos.",
       true, nullptr, {"passage-de-garde", "competition"}, Kind::ground},
      {"Demi-garde profonde : entrée et balayage",
       "Glisser sous l'adversaire en serrant sa jambe entre les nôtres, puis le faire basculer vers l'avant avec la "
       "poussée des hanches. On remonte sur les genoux pour prendre le dos ou passer dessus.",
       true, nullptr, {"demi-garde", "balayage"}, Kind::ground},
      {"Demi-garde : le sous-crochet et le retour sur les genoux",
       "Le bras sous l'aisselle, la tête contre son torse, on pivote sur la hanche pour revenir sur les genoux. Ce "
       "mouvement ouvre le dos, la jambe simple et le balayage vieux-chien.",
       true, "https://rhone-jjb.example/fiches/demi-garde-sous-crochet", {"demi-garde", "renversement"},
       Kind::ground},
      {"Demi-Garde Évolutive : lockdown et balayage",
       "Verrouiller la jambe avec le lockdown, étirer l'adversaire et enchaîner sur le balayage électrique. Une demi-"
       "garde pour les gabarits légers contre plus lourd.",
       false, nullptr, {"demi-garde", "balayage", "no-gi"}, Kind::ground},
      {"Garde De La Riva : les bases du crochet",
       "Crochet à l'extérieur de la jambe avant, contrôle de la cheville et de la manche. On apprend à garder "
       "l'adversaire en déséquilibre avant de chercher un renversement.",
       true, nullptr, {"garde", "de-la-riva"}, Kind::ground},
      {"Berimbolo depuis la De La Riva",
       "Renverser l'adversaire sur les fesses, rouler sous lui en gardant le crochet, puis chercher la ceinture "
       "pour arriver dans son dos. Travail progressif, sans forcer sur la nuque.",
       true, nullptr, {"de-la-riva", "dos", "competition"}, Kind::ground},
      {"Renversement De La Riva vers la jambe simple",
       "Quand l'adversaire recule sa jambe, on passe sous lui et on se relève en jambe simple. Un enchaînement sûr "
       "pour finir debout et marquer les points du renversement.",
       false, nullptr, {"de-la-riva", "renversement"}, Kind::ground},
      {"Garde araignée : contrôles et balayage lasso",
       "Pieds dans les biceps, manches bien tenues, on casse la posture de l'adversaire. Le lasso bloque son bras et "
       "prépare un balayage vers l'arrière.",
       true, nullptr, {"garde", "balayage"}, Kind::ground},
      {"Garde papillon : le balayage crochet",
       "Assis, les crochets à l'intérieur des cuisses, un sous-bras et le contrôle de la manche. On bascule sur le "
       "côté en soulevant avec le crochet et on finit en montée.",
       true, nullptr, {"garde", "balayage", "no-gi"}, Kind::ground},
      {"Sortie de montée : upa et coude-genou",
       "Pièger un bras et une jambe du même côté, pont explosif et roulade. Si l'adversaire se tient haut, on passe "
       "au coude-genou pour récupérer la demi-garde.",
       true, "https://rhone-jjb.example/fiches/sorties-de-montee", {"sortie", "fondamentaux", "defense"},
       Kind::ground},
      {"Sortie du 100 kilos : créer l'espace",
       "Cadres avec les avant-bras, crevette vers l'extérieur et genou qui rentre entre les deux corps. On "
       "récupère la garde avant que l'adversaire ne monte.",
       true, nullptr, {"sortie", "defense"}, Kind::ground},
      {"Défense de prise de dos : la sortie par l'épaule",
       "Protéger le cou des deux mains, glisser vers le côté du crochet inférieur et poser le dos au sol. On se "
       "retourne ensuite dans la garde de l'adversaire.",
       false, nullptr, {"dos", "sortie", "defense"}, Kind::ground},
      {"Étranglement arrière (mata-leão)",
       "Depuis le dos avec le harnais, le bras passe sous le menton et la main vient sur le biceps opposé. L'autre "
       "main derrière la tête, on serre les coudes et on gonfle la poitrine.",
       true, nullptr, {"dos", "soumission", "fondamentaux"}, Kind::ground},
      {"Prise de dos depuis la tortue",
       "Le seat belt, un premier crochet côté harnais, puis on roule avec l'adversaire pour placer le second. On "
       "garde la poitrine collée à son dos pendant toute la rotation.",
       true, nullptr, {"dos", "controle"}, Kind::ground},
      {"Étranglement au col depuis le dos (bow and arrow)",
       "Une main profonde dans le col, l'autre contrôle le pantalon. On pivote sur le côté, la jambe passe "
       "par-dessus l'épaule et on tire comme un arc.",
       true, nullptr, {"dos", "soumission"}, Kind::ground},
      {"Contrôle en montée : rester stable",
       "Genoux serrés contre les hanches, pieds crochetés sous les cuisses et mains en base. On apprend à suivre "
       "les ponts et les crevettes sans perdre la position.",
       false, nullptr, {"montee", "controle", "fondamentaux"}, Kind::ground},
      {"Montée haute et armlock",
       "Remonter les genoux sous les aisselles, isoler un bras et pivoter pour l'armlock. La hanche reste collée à "
       "l'épaule de l'adversaire pour ne pas lui laisser d'espace.",
       true, nullptr, {"montee", "soumission"}, Kind::ground},
      {"Genou sur le ventre : transitions",
       "Passer du 100 kilos au genou sur le ventre, suivre les mouvements de l'adversaire et enchaîner sur la montée "
       "ou l'armlock quand il pousse.",
       false, nullptr, {"controle", "competition"}, Kind::ground},
      {"Clé de cheville droite",
       "Contrôle de la jambe en ashi garami, lame de l'avant-bras sous le tendon d'Achille. On cambre le dos "
       "doucement : on lâche dès que le partenaire tape.",
       true, nullptr, {"cles-de-jambe", "soumission"}, Kind::ground},
      {"Heel hook intérieur : entrée et sécurité",
       "Entrée en inside sankaku, contrôle du genou et rotation des hanches. Réservé aux ceintures confirmées en "
       "no-gi : on tourne lentement et on relâche au premier signe.",
       true, "https://rhone-jjb.example/fiches/securite-cles-de-jambe", {"cles-de-jambe", "no-gi"}, Kind::ground},
      {"Défendre les clés de jambe : dégager le genou",
       "Tourner dans le sens de la clé, protéger le talon et libérer le genou de la ligne. Les réflexes de base pour "
       "s'entraîner en sécurité.",
       false, nullptr, {"cles-de-jambe", "defense"}, Kind::ground},
      {"Single leg X : entrée et balayage",
       "Depuis la garde assise, on glisse sous la jambe avant et on place le crochet. On pousse la hanche et on se "
       "relève avec la jambe pour finir debout.",
       true, nullptr, {"garde", "no-gi", "cles-de-jambe"}, Kind::ground},
      {"Gestion du score en compétition",
       "Reconnaître les situations qui marquent des points et des avantages, gérer l'avance dans la dernière minute "
       "et éviter les pénalités de passivité.",
       false, "https://rhone-jjb.example/fiches/regles-competition", {"competition"}, Kind::ground},
      {"Jeux de garde pour les enfants",
       "Des jeux d'opposition où il faut garder l'adversaire entre ses jambes ou le faire tomber sur le côté. Les "
       "règles évoluent pendant la séance pour travailler un thème.",
       false, nullptr, {"enfants", "garde"}, Kind::ground},
      {"Amené en o-soto-gari",
       "Déséquilibre vers l'arrière en tirant le col et la manche, puis grand fauchage de la jambe d'appui. On "
       "accompagne la chute pour finir en contrôle latéral.",
       true, nullptr, {"projection", "fondamentaux"}, Kind::standing},
      {"Double leg : entrée et finition",
       "Changement de niveau, pas de pénétration et tête collée sur le côté. On soulève ou on pivote pour amener au "
       "sol et passer directement la garde.",
       true, nullptr, {"projection", "competition", "no-gi"}, Kind::standing},
      {"Tirer en garde proprement",
       "Saisies col et manche, un pied sur la hanche et on s'assoit au plus près. On évite de tomber sur le dos "
       "sans contrôle pour ne pas laisser le passage.",
       false, nullptr, {"garde", "competition"}, Kind::standing},
      {"Chutes arrière et latérales",
       "Rentrer le menton, frapper le tapis avec les bras et rouler sur le côté. Une routine à faire à chaque "
       "échauffement, en commençant accroupi.",
       true, nullptr, {"echauffement", "enfants", "fondamentaux"}, Kind::standing},
      {"Échauffement spécifique jiu-jitsu",
       "Crevettes, ponts, roulades avant et arrière, sorties de hanche et relevés techniques. Dix minutes pour "
       "préparer le corps aux mouvements du sol.",
       true, nullptr, {"echauffement", "fondamentaux"}, Kind::physical},
      {"Renforcement du gainage pour le grappling",
       "Planches dynamiques, ponts sur une jambe et rotations au médecine-ball. Trois tours de quarante secondes, "
       "vingt secondes de récupération.",
       false, "https://rhone-jjb.example/fiches/gainage", {"echauffement"}, Kind::physical},
      {"Mobilité des hanches",
       "Rotations en 90/90, fentes profondes et ouvertures de garde au sol. À faire avant les séances de garde ou "
       "après le sparring pour récupérer.",
       true, nullptr, {"echauffement", "garde"}, Kind::physical},
  };
  // Returns the same list object on every call, so indexes stay stable between calls.
  return list;
}

// A video id of the usual shape, the same for a given sheet at every start.
std::string video_id(std::size_t n) {
  // The alphabet has 64 characters, so x % size takes the low six bits of x as the character
  // index.
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  // The seed depends only on n, so a given sheet index always yields the same id. Each of the
  // eleven rounds mixes x again before picking a character.
  std::uint64_t x = 0x9E3779B97F4A7C15ull * (n + 7);
  std::string id;
  for (int i = 0; i < 11; ++i) {
    x ^= x >> 29;
    x *= 0xBF58476D1CE4E5B9ull;
    id += kAlphabet[x % kAlphabet.size()];
  }
  return id;
}

// Uses plain substring checks on the class title. "Judo adultes" counts as standing and
// "Préparation physique" as physical. Everything else, no-gi and MMA included, counts as ground.
Kind kind_of(const std::string& class_title) {
  if (class_title.find("Judo") != std::string::npos) return Kind::standing;
  if (class_title.find("physique") != std::string::npos) return Kind::physical;
  return Kind::ground;
}

}  // namespace

void seed_demo_materials(db::Database& db, const std::string& join_code) {
  const auto added = db.transaction([&](db::Connection& c) -> std::pair<int, int> {
    const auto academy = academies::find_by_join_code(c, join_code);
    if (!academy) return {0, 0};
    // Any existing material means the library was seeded already, so its tags and class links are
    // left as they are.
    if (c.query_one("SELECT 1 AS x FROM materials WHERE academy_id = ?", {academy->id})) return {0, 0};
    const auto now = system_clock::now();

    std::map<std::string, std::int64_t> tag_ids;
    // System tags have no academy and are shared by all academies; they are keyed here by name for
    // the sheets' lookup.
    for (const auto& r : c.query("SELECT id, name FROM tags WHERE academy_id IS NULL")) {
      tag_ids[r.text("name")] = r.int64("id");
    }
    std::int64_t order = 0;
    for (const auto& t : kTags) {
      // When the academy already has a tag with this name, its id is reused and nothing is
      // inserted.
      if (auto row = c.query_one("SELECT id FROM tags WHERE academy_id = ? AND name = ?", {academy->id, t.name})) {
        tag_ids[t.name] = row->int64("id");
        continue;
      }
      materials::TagRow tag;
      tag.academy_id = academy->id;
      tag.label = t.label;
      tag.name = t.name;
      tag.color = std::string(t.color);
      // Only inserted tags take a display order, so those orders stay consecutive from 0 even when
      // some tags already existed.
      tag.display_order = order++;
      tag_ids[t.name] = materials::insert_tag(c, tag);
    }

    // The library grew over the last months: the first sheets are the oldest.
    std::map<Kind, std::vector<std::int64_t>> by_kind;
    // Sheet index i is used three ways below: for its video id, for its creation date, and for its
    // place in the pool of its kind.
    const auto& list = sheets();
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto& s = list[i];
      materials::MaterialRow m;
      m.academy_id = academy->id;
      m.title = s.title;
      m.content = s.content;
      // The id comes from the sheet's index, so a sheet gets the same link at every seeding.
      if (s.video) m.youtube_link = "https://www.youtube.com/watch?v=" + video_id(i);
      if (s.page) m.web_link = std::string(s.page);
      // Every sheet is credited to the academy's owner.
      m.created_by = academy->owner_id;
      const auto id = materials::insert_material(c, m);
      // Sheet i is dated 3 * (N - i) days before now, where N is the number of sheets, plus i % 9
      // hours. The first sheet lands 3N days back and the last 3 days back, so creation order
      // follows the list.
      const auto created = db::format_utc(now - hours(24 * 3 * static_cast<int>(list.size() - i)) + hours(i % 9));
      // Both timestamps take the backdated value, so each sheet looks unedited since its creation.
      c.execute("UPDATE materials SET created_at = ?, updated_at = ? WHERE id = ?", {created, created, id});
      std::vector<std::int64_t> tags;
      // Keeps the sheet's own tag order; the tag at the lowest position is later read back and
      // passed on to classes.
      for (const auto* name : s.tags) tags.push_back(tag_ids.at(name));
      materials::replace_material_tags(c, academy->id, id, tags);
      // Ids go into the pool of the sheet's kind in list order; the class loop picks from these
      // pools by index.
      by_kind[s.kind].push_back(id);
    }

    // Each class of the last six weeks and of today gets one to three sheets of its kind.
    const auto& zone = academy->time_zone;
    // Tomorrow is computed from today's date in the academy's time zone, not in UTC.
    const auto tomorrow = classes::next_day(classes::local_time(zone, now).day);
    // The window opens 42 days before the current instant.
    const auto from = db::format_utc(now - hours(24 * 42));
    // The window closes at the start of tomorrow in local time, so every class of today counts,
    // including one that has not started yet.
    const auto to = db::format_utc(classes::local_day_start(zone, tomorrow));
    int linked = 0;
    std::size_t turn = 0;
    // A moved class is judged by its actual date, others by their original date. Ordering by
    // original date and id fixes the order in which turns are handed out.
    for (const auto& r : c.query("SELECT id, title FROM classes WHERE academy_id = ?"
                                 " AND COALESCE(actual_date, original_date) >= ?"
                                 " AND COALESCE(actual_date, original_date) < ? ORDER BY original_date, id",
                                 {academy->id, from, to})) {
      const auto class_id = r.int64("id");
      // The pool for the class's kind. A kind with no sheets gives an empty pool, and the class is
      // skipped without using a turn.
      const auto& pool = by_kind[kind_of(r.text("title"))];
      if (pool.empty()) continue;
      // Cycles through 1, 2 and 3 sheets as turn grows, never more than the pool holds.
      const auto count = std::min<std::size_t>(1 + turn % 3, pool.size());
      std::vector<std::int64_t> chosen, tags;
      // Picks index turn * 7 + j * 5 modulo the pool size. With three physical sheets and turn 2,
      // that is 14, 19 and 24, i.e. indexes 2, 1 and 0. Picks can coincide; when the pool size
      // divides 5, every pick is the same. Duplicates are removed next.
      for (std::size_t j = 0; j < count; ++j) chosen.push_back(pool[(turn * 7 + j * 5) % pool.size()]);
      // Sorting first lets unique drop every repeat, leaving distinct ids in ascending order.
      std::sort(chosen.begin(), chosen.end());
      chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
      materials::replace_class_materials(c, academy->id, class_id, chosen);
      // The class's tags: the first tag of each of its sheets.
      for (const auto id : chosen) {
        // Reads the sheet's tag at the lowest position; a sheet with no tag row contributes
        // nothing.
        if (auto t = c.query_one("SELECT tag_id FROM material_tags WHERE material_id = ? ORDER BY position LIMIT 1",
                                 {id})) {
          // A tag shared by several chosen sheets is added once, in the order it was first seen,
          // so the list can be shorter than the number of sheets.
          if (std::find(tags.begin(), tags.end(), t->int64("tag_id")) == tags.end()) tags.push_back(t->int64("tag_id"));
        }
      }
      // Called for every linked class, with the collected tag list even when it is short.
      materials::replace_class_tags(c, academy->id, class_id, tags);
      ++linked;
      // turn advances only for linked classes, so skipped classes do not shift the picks of later
      // ones.
      ++turn;
    }
    // Returns the sheets inserted and the classes linked; whether the log line is written depends
    // only on the first.
    return {static_cast<int>(list.size()), linked};
  });
  if (added.first) spdlog::info("demo academy: {} teaching materials, on {} classes", added.first, added.second);
}

}  // namespace matwise::app
