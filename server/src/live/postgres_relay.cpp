/*
 * Relays live publications between server instances over a PostgreSQL notification channel named
 * matwise_live. Outgoing texts are wrapped as JSON {i, t, m}. Incoming payloads are parsed,
 * checked and handed to Hub::deliver_local. make_postgres_relay builds one for a hub.
 * relay_listening reports whether a relay is of this kind and its channel is listening.
 */
#include "live/postgres_relay.hpp"

#include <nlohmann/json.hpp>

#include <random>

#include "db/postgres_channel.hpp"

namespace matwise::live {
namespace {

using nlohmann::json;

// Each instance tags what it sends, and skips its own notifications: its
// subscribers had the text already, straight from the hub.
std::string instance_id() {
  std::random_device rd;
  std::uniform_int_distribution<unsigned> hex(0, 15);
  std::string id;
  // 16 hex digits, each drawn from random_device. The id is fresh for each relay built.
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[hex(rd)];
  return id;
}

class PostgresRelay final : public Relay {
 public:
  PostgresRelay(Hub& hub, const std::string& url)
      : id_(instance_id()), channel_(url, "matwise_live", [this, &hub](const std::string& payload) {
          // Parsing with exceptions off yields a discarded value on bad JSON, which is_object
          // rejects, so a malformed payload is dropped.
          const auto message = json::parse(payload, nullptr, false);
          if (!message.is_object() || message.value("i", "") == id_) return;
          const auto topic = message.find("t");
          const auto text = message.find("m");
          // Both fields must be strings, and anything else is dropped rather than delivered.
          if (topic == message.end() || text == message.end() || !topic->is_string() || !text->is_string()) return;
          hub.deliver_local(topic->get<std::string>(), std::make_shared<const std::string>(text->get<std::string>()));
        }) {}

  void send(const std::string& topic, const std::string& text) override {
    channel_.send(json{{"i", id_}, {"t", topic}, {"m", text}}.dump());
  }

  bool listening() const { return channel_.listening(); }

 private:
  const std::string id_;
  db::PostgresChannel channel_;
};

}  // namespace

std::unique_ptr<Relay> make_postgres_relay(Hub& hub, const std::string& database_url) {
  return std::make_unique<PostgresRelay>(hub, database_url);
}

bool relay_listening(const Relay& relay) {
  // Any other kind of Relay reports false.
  const auto* pg = dynamic_cast<const PostgresRelay*>(&relay);
  return pg && pg->listening();
}

}  // namespace matwise::live
