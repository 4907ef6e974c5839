// TSeatObj: one attempt to seat one student in a placed group of a lesson, evicting him from
// groups of other lessons in the way and re-seating him there, at most three moves deep. It lives
// on its caller's stack for one step; the seat depth of its TSearch counts the live ones.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include <array>

#include "engine/search_state.h"

namespace tabloria {

class TSeatObj {
 public:
  explicit TSeatObj(TSearch& search) : s_(search) {}
  ~TSeatObj();
  TSeatObj(const TSeatObj&) = delete;
  TSeatObj& operator=(const TSeatObj&) = delete;

  // source 0: the student may land in any placed group of target's lesson; otherwise only in
  // target. REQUIRES: called once per object.
  void Init(int student, int target, int source, SeatMode mode);

  bool found = false;

 private:
  void Run();
  void TryWithEviction(int group);
  void EvictConflicts(int group);
  bool ReSeat(int evicted_group);
  void Lock(int group, uint8_t value);

  TSearch& s_;
  bool live_ = false;
  int student_ = 0;
  int target_ = 0;
  int source_ = 0;
  int lesson_ = 0;
  int span_ = 0;
  int hour_ = 0;
  SeatMode mode_ = SeatMode::List;
  // One eviction per hour of the span, so the grid's 60 hours bound the list.
  std::array<int, kMaxHours> evicted_{};
  int evicted_count_ = 0;
};

}  // namespace tabloria
