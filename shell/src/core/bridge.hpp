#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace matwise::bridge {

using nlohmann::json;

// Error codes a page can branch on. Expected failures (a cancelled dialog is
// not one: it answers null/false) travel as values in the answer.
namespace code {
inline constexpr std::string_view kMalformed = "malformed";
inline constexpr std::string_view kForbidden = "forbidden";
inline constexpr std::string_view kNotGranted = "not_granted";
inline constexpr std::string_view kUnsupported = "unsupported";
inline constexpr std::string_view kInvalidArgs = "invalid_args";
inline constexpr std::string_view kFailed = "failed";
inline constexpr std::string_view kDropped = "dropped";
}  // namespace code

// Settles one call exactly once. Copies share the call; if the last copy goes
// away unsettled (a handler forgot, or a dialog was torn down), the call is
// answered with a "dropped" error so the page's promise never hangs.
class Responder {
 public:
  using Send = std::function<void(const json& answer)>;
  Responder(json id, Send send);

  void ok(json value = nullptr) const;
  void fail(std::string_view code, std::string message) const;
  bool settled() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

using Handler = std::function<void(const json& args, const Responder& respond)>;

// The commands the client's page may call; everything else is refused before
// any handler is looked at.
class PermissionTable {
 public:
  static const PermissionTable& granted();
  bool allows(std::string_view command) const;
  const std::vector<std::string>& commands() const { return commands_; }

 private:
  explicit PermissionTable(std::vector<std::string> commands);
  std::vector<std::string> commands_;  // sorted
};

struct Caller {
  std::string window_label;
  std::string page_url;
};

enum class Outcome { kDispatched, kRefused, kDropped };

class Bridge {
 public:
  // `page_origins`: the origins whose pages may call (the embedded client's,
  // and the configured development address's). `session_token` is known only
  // to the script injected into the top frame, so a frame of another origin
  // that reaches the message handler cannot forge calls.
  Bridge(std::string session_token, std::vector<std::string> page_origins,
         const PermissionTable& permissions = PermissionTable::granted());

  // Registering a handler for a command the page may not call is a build
  // fault, so it throws std::logic_error.
  void add(std::string command, Handler handler);

  // `message` is the page's JSON text {id, cmd, args, token}. Every message
  // with a usable id is answered through `send`, now or later; one without an
  // id cannot be answered and is dropped.
  Outcome handle(const Caller& caller, std::string_view message, const Responder::Send& send);

  bool caller_allowed(const Caller& caller) const;
  const std::string& session_token() const { return token_; }

 private:
  std::string token_;
  std::vector<std::string> origins_;
  const PermissionTable& permissions_;
  std::map<std::string, Handler, std::less<>> handlers_;
};

json ok_answer(const json& id, json value);
json error_answer(const json& id, std::string_view code, std::string message);

}  // namespace matwise::bridge
