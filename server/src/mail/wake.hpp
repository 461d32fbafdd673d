#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace matwise::mail {

// One per process: enqueue() bumps the generation, every Sender of the
// process waits for it to move. Rows written by other instances are found by
// the senders' periodic poll instead.
struct WakeSignal {
  std::mutex mutex;
  std::condition_variable changed;
  std::uint64_t generation = 0;
};

WakeSignal& wake_signal();

}  // namespace matwise::mail
