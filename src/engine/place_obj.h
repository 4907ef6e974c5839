// TPlaceObj: one attempt to place one group with a target number of students at the current
// search level. It scans the grid's free cells and, above the innermost level, displaces the
// groups in its way and places them again one level deeper. It lives on its caller's stack for
// one step; the place depth of its TSearch counts the live ones.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include "engine/search_state.h"

namespace tabloria {

class TPlaceObj {
 public:
  explicit TPlaceObj(TSearch& search) : s_(search) {}
  ~TPlaceObj();
  TPlaceObj(const TPlaceObj&) = delete;
  TPlaceObj& operator=(const TPlaceObj&) = delete;

  // fixed_hour 0: any first hour. REQUIRES: called once per object.
  void Init(int group, int target, int fixed_hour, SeatMode mode);

  bool found = false;

 private:
  void Scan();
  void TryCell(int hour, int column);
  bool Attempt(int hour, int column);
  bool CellOk(int hour, int column);
  bool SeatStudents();
  bool ShortAcceptance(int seated, size_t entry_mark);
  bool Complete(int missing, size_t entry_mark);
  bool BalanceGroups();
  void Displace(int hour);
  void CollectDisplaced(int hour);
  bool PlaceAgain(int group, int target, int fixed_hour);

  TSearch& s_;
  bool live_ = false;
  int group_ = 0;
  int lesson_ = 0;
  int fixed_hour_ = 0;
  int pass_ = 0;
  int span_ = 0;
  int target_ = 0;
  bool scan_on_ = true;
  int teacher_ = 0;
  SeatMode mode_ = SeatMode::List;
};

// A top-level TPlaceObj at the current search level, without touching the journal: place depth
// := 0, run, dispose.
bool RunPlaceObj(TSearch& search, int group, int target, SeatMode mode);

}  // namespace tabloria
