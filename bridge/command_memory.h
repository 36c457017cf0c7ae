// What the command families remember between the answers of their
// dialogues (the helm's last order, the shield figures typed so far, the
// system picked for repair, ...). Each family defines its own memory type in
// its own module and finds it here by that type; the bridge only holds the
// store, so a new ship system brings no new member into CBridge.
#pragma once

#include <map>
#include <memory>

class CCommandMemory {
 public:
  // The family's memory, made (value-initialised) on first use.
  template <class T>
  T& Get() {
    std::unique_ptr<Slot>& slot = slots_[Key<T>()];
    if (!slot) slot = std::make_unique<Held<T>>();
    return static_cast<Held<T>&>(*slot).value;
  }
  // Forgets what the family remembered.
  template <class T>
  void Reset() {
    Get<T>() = T{};
  }
  // Forgets what every family remembered (a mission begins or is restored).
  void Clear() { slots_.clear(); }

 private:
  struct Slot {
    virtual ~Slot() = default;
  };
  template <class T>
  struct Held final : Slot {
    T value{};
  };
  // One address per memory type serves as its key.
  template <class T>
  static const void* Key() {
    static const char key = 0;
    return &key;
  }

  std::map<const void*, std::unique_ptr<Slot>> slots_;
};
