// The window timer of a view: one timer at a time, identified by the number
// the caller gives it, ticking on the user-interface thread. Starting a timer
// replaces the one running. Ticks do not pile up: a late tick is one tick.
#pragma once

#include <cstdint>
#include <functional>

class WindowTimer {
 public:
  using TickHandler = std::function<void(int id)>;
  virtual ~WindowTimer() = default;

  virtual void SetTickHandler(TickHandler handler) = 0;
  // Starts timer `id` (non-zero) ticking every `interval_ms`.
  virtual void Start(int id, uint32_t interval_ms) = 0;
  virtual void Stop() = 0;
  // The id of the running timer, 0 when none runs.
  virtual int CurrentId() const = 0;
};
