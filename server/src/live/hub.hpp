#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "live/publisher.hpp"

// The live channels of this instance: who listens on which topic. A
// publication reaches the local subscribers at once and, through a relay
// (PostgreSQL's notifications when several instances share a database), the
// subscribers of the other instances.
namespace matwise::live {

using Text = std::shared_ptr<const std::string>;

// One open channel. deliver() is called from any thread and must not block:
// a channel queues the text and writes it from its own thread.
class Subscriber {
 public:
  virtual ~Subscriber() = default;
  virtual void deliver(const Text& text) = 0;
};

// Carries publications to the other instances, and theirs back through
// Hub::deliver_local.
class Relay {
 public:
  virtual ~Relay() = default;
  virtual void send(const std::string& topic, const std::string& text) = 0;
};

class Hub final : public Publisher {
 public:
  Hub() = default;
  ~Hub() override;
  Hub(const Hub&) = delete;
  Hub& operator=(const Hub&) = delete;

  void subscribe(const std::string& topic, const std::shared_ptr<Subscriber>& subscriber);
  void unsubscribe(const std::string& topic, const Subscriber* subscriber);

  // To the local subscribers, then to the other instances.
  void publish(const std::string& topic, const std::string& text) override;
  // To the local subscribers only (what the relay calls).
  void deliver_local(const std::string& topic, const Text& text);

  // Set once, before the server starts; the hub owns it.
  void set_relay(std::unique_ptr<Relay> relay);
  const Relay* relay() const { return relay_.get(); }
  std::size_t subscribers() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::unordered_map<const Subscriber*, std::weak_ptr<Subscriber>>> topics_;
  std::size_t count_ = 0;
  std::unique_ptr<Relay> relay_;
};

}  // namespace matwise::live
