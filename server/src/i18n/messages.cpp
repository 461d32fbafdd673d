#include "i18n/messages.hpp"

#include <algorithm>
#include <cctype>
#include <map>

#include "i18n/table.hpp"

namespace matwise::i18n {
namespace {

using Row = detail::Row;

// key -> texts in the order of kLanguages: fr, en, es, de, it, ja, nl, pt-PT, pt-BR.
const std::map<std::string_view, Row, std::less<>>& table() {
  static const std::map<std::string_view, Row, std::less<>> t = [] {
  std::map<std::string_view, Row, std::less<>> t = {
      {"errors.route_not_found",
       {"Cette adresse n'existe pas.", "This address does not exist.", "Esta dirección no existe.",
        "Diese Adresse existiert nicht.", "Questo indirizzo non esiste.", "このアドレスは存在しません。",
        "Dit adres bestaat niet.", "Este endereço não existe.", "Este endereço não existe."}},
      {"errors.not_found",
       {"L'élément demandé n'existe pas ou n'est plus disponible.",
        "The requested item does not exist or is no longer available.",
        "El elemento solicitado no existe o ya no está disponible.",
        "Das angeforderte Element existiert nicht oder ist nicht mehr verfügbar.",
        "L'elemento richiesto non esiste o non è più disponibile.",
        "指定された項目は存在しないか、利用できなくなりました。",
        "Het gevraagde item bestaat niet of is niet meer beschikbaar.",
        "O elemento pedido não existe ou já não está disponível.",
        "O item solicitado não existe ou não está mais disponível."}},
      {"errors.method_not_allowed",
       {"Cette méthode n'est pas autorisée pour cette adresse.", "This method is not allowed at this address.",
        "Este método no está permitido para esta dirección.",
        "Diese Methode ist für diese Adresse nicht zulässig.",
        "Questo metodo non è consentito per questo indirizzo.",
        "このアドレスではこのメソッドは使用できません。", "Deze methode is niet toegestaan voor dit adres.",
        "Este método não é permitido para este endereço.", "Este método não é permitido para este endereço."}},
      {"errors.malformed_json",
       {"Le corps de la requête n'est pas un JSON valide.", "The request body is not valid JSON.",
        "El cuerpo de la solicitud no es un JSON válido.", "Der Anfragetext ist kein gültiges JSON.",
        "Il corpo della richiesta non è un JSON valido.", "リクエスト本文が正しいJSONではありません。",
        "De inhoud van het verzoek is geen geldige JSON.", "O corpo do pedido não é um JSON válido.",
        "O corpo da requisição não é um JSON válido."}},
      {"errors.body_not_object",
       {"Le corps de la requête doit être un objet JSON.", "The request body must be a JSON object.",
        "El cuerpo de la solicitud debe ser un objeto JSON.", "Der Anfragetext muss ein JSON-Objekt sein.",
        "Il corpo della richiesta deve essere un oggetto JSON.",
        "リクエスト本文はJSONオブジェクトである必要があります。",
        "De inhoud van het verzoek moet een JSON-object zijn.", "O corpo do pedido tem de ser um objeto JSON.",
        "O corpo da requisição deve ser um objeto JSON."}},
      {"errors.body_too_large",
       {"Le corps de la requête est trop volumineux (limite : {limit} octets).",
        "The request body is too large (limit: {limit} bytes).",
        "El cuerpo de la solicitud es demasiado grande (límite: {limit} bytes).",
        "Der Anfragetext ist zu groß (Grenze: {limit} Bytes).",
        "Il corpo della richiesta è troppo grande (limite: {limit} byte).",
        "リクエスト本文が大きすぎます（上限：{limit}バイト）。",
        "De inhoud van het verzoek is te groot (limiet: {limit} bytes).",
        "O corpo do pedido é demasiado grande (limite: {limit} bytes).",
        "O corpo da requisição é grande demais (limite: {limit} bytes)."}},
      {"errors.internal",
       {"Une erreur interne est survenue. Veuillez réessayer plus tard.",
        "An internal error occurred. Please try again later.",
        "Se ha producido un error interno. Inténtalo de nuevo más tarde.",
        "Ein interner Fehler ist aufgetreten. Bitte versuchen Sie es später erneut.",
        "Si è verificato un errore interno. Riprova più tardi.",
        "内部エラーが発生しました。しばらくしてからもう一度お試しください。",
        "Er is een interne fout opgetreden. Probeer het later opnieuw.",
        "Ocorreu um erro interno. Tente novamente mais tarde.",
        "Ocorreu um erro interno. Tente novamente mais tarde."}},
      {"errors.validation",
       {"Les données fournies ne sont pas valides.", "The provided data is not valid.",
        "Los datos proporcionados no son válidos.", "Die angegebenen Daten sind ungültig.",
        "I dati forniti non sono validi.", "入力されたデータが正しくありません。",
        "De opgegeven gegevens zijn ongeldig.", "Os dados fornecidos não são válidos.",
        "Os dados informados não são válidos."}},
      {"errors.unauthorized",
       {"Authentification requise.", "Authentication required.", "Se requiere autenticación.",
        "Anmeldung erforderlich.", "Autenticazione richiesta.", "認証が必要です。", "Aanmelding vereist.",
        "É necessário iniciar sessão.", "É necessário fazer login."}},
      {"errors.forbidden",
       {"Vous n'avez pas les droits nécessaires pour cette action.",
        "You do not have permission to perform this action.", "No tienes permiso para realizar esta acción.",
        "Sie haben keine Berechtigung für diese Aktion.", "Non hai i permessi necessari per questa azione.",
        "この操作を行う権限がありません。", "Je hebt geen toestemming voor deze actie.",
        "Não tem permissão para realizar esta ação.", "Você não tem permissão para realizar esta ação."}},
      {"errors.origin_not_allowed",
       {"Cette origine n'est pas autorisée.", "This origin is not allowed.", "Este origen no está permitido.",
        "Dieser Ursprung ist nicht zugelassen.", "Questa origine non è consentita.",
        "このオリジンは許可されていません。", "Deze oorsprong is niet toegestaan.",
        "Esta origem não é permitida.", "Esta origem não é permitida."}},
      {"errors.bad_request",
       {"La requête est mal formée.", "The request is malformed.", "La solicitud está mal formada.",
        "Die Anfrage ist fehlerhaft.", "La richiesta non è formulata correttamente.",
        "リクエストの形式が正しくありません。", "Het verzoek is onjuist opgebouwd.",
        "O pedido está mal formado.", "A requisição está malformada."}},
      {"validation.required",
       {"Ce champ est obligatoire.", "This field is required.", "Este campo es obligatorio.",
        "Dieses Feld ist erforderlich.", "Questo campo è obbligatorio.", "この項目は必須です。",
        "Dit veld is verplicht.", "Este campo é obrigatório.", "Este campo é obrigatório."}},
      {"validation.invalid",
       {"Cette valeur n'est pas valide.", "This value is not valid.", "Este valor no es válido.",
        "Dieser Wert ist ungültig.", "Questo valore non è valido.", "この値は正しくありません。",
        "Deze waarde is ongeldig.", "Este valor não é válido.", "Este valor não é válido."}},
  };
  for (const auto& [key, row] : detail::account_messages()) t.emplace(key, row);
  return t;
  }();
  return t;
}

std::size_t index_of(std::string_view lang) {
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    if (kLanguages[i] == lang) return i;
  }
  return 1;  // English
}

bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string_view resolve_language(std::string_view requested_in) {
  std::string normalised(requested_in);
  std::replace(normalised.begin(), normalised.end(), '_', '-');
  const std::string_view requested(normalised);
  for (auto code : kLanguages) {
    if (iequals(code, requested)) return code;
  }
  const auto cut = requested.find('-');
  const auto primary = requested.substr(0, cut);
  if (iequals(primary, "pt")) return "pt-PT";
  for (auto code : kLanguages) {
    if (iequals(code, primary)) return code;
  }
  return kFallbackLanguage;
}

std::string_view raw(std::string_view lang, std::string_view key) {
  const auto& t = table();
  auto it = t.find(key);
  if (it == t.end()) return {};
  return it->second[index_of(lang)];
}

std::string text(std::string_view lang, std::string_view key, const Vars& vars) {
  auto tmpl = raw(resolve_language(lang), key);
  if (tmpl.empty()) tmpl = raw(kFallbackLanguage, key);
  if (tmpl.empty()) return std::string(key);
  std::string out;
  out.reserve(tmpl.size());
  for (std::size_t i = 0; i < tmpl.size(); ++i) {
    if (tmpl[i] == '{') {
      const auto close = tmpl.find('}', i);
      if (close != std::string_view::npos) {
        const auto name = tmpl.substr(i + 1, close - i - 1);
        auto v = std::find_if(vars.begin(), vars.end(), [&](const auto& p) { return p.first == name; });
        if (v != vars.end()) {
          out += v->second;
          i = close;
          continue;
        }
      }
    }
    out += tmpl[i];
  }
  return out;
}

std::string text(std::string_view lang, const Text& t) { return t.literal ? t.key : text(lang, t.key, t.vars); }

bool has_key(std::string_view key) { return table().count(key) > 0; }

std::vector<std::string_view> keys() {
  std::vector<std::string_view> out;
  for (const auto& [k, v] : table()) out.push_back(k);
  return out;
}

}  // namespace matwise::i18n
