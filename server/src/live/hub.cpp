#include "live/hub.hpp"

#include <vector>

namespace matwise::live {

// The relay goes first: its thread may still be delivering into the topics.
Hub::~Hub() { relay_.reset(); }

void Hub::subscribe(const std::string& topic, const std::shared_ptr<Subscriber>& subscriber) {
  std::lock_guard lock(mutex_);
  if (topics_[topic].emplace(subscriber.get(), subscriber).second) ++count_;
}

void Hub::unsubscribe(const std::string& topic, const Subscriber* subscriber) {
  std::lock_guard lock(mutex_);
  const auto it = topics_.find(topic);
  if (it == topics_.end()) return;
  count_ -= it->second.erase(subscriber);
  if (it->second.empty()) topics_.erase(it);
}

void Hub::publish(const std::string& topic, const std::string& text) {
  deliver_local(topic, std::make_shared<const std::string>(text));
  if (relay_) relay_->send(topic, text);
}

void Hub::deliver_local(const std::string& topic, const Text& text) {
  // Delivery happens outside the lock, so a subscriber that unsubscribes (or
  // a slow one being dropped) never waits on a publication in progress.
  std::vector<std::shared_ptr<Subscriber>> targets;
  {
    std::lock_guard lock(mutex_);
    const auto it = topics_.find(topic);
    if (it == topics_.end()) return;
    targets.reserve(it->second.size());
    for (const auto& [key, weak] : it->second) {
      if (auto s = weak.lock()) targets.push_back(std::move(s));
    }
  }
  for (const auto& s : targets) s->deliver(text);
}

void Hub::set_relay(std::unique_ptr<Relay> relay) { relay_ = std::move(relay); }

std::size_t Hub::subscribers() const {
  std::lock_guard lock(mutex_);
  return count_;
}

}  // namespace matwise::live
