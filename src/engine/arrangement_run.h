// The arrangement run "DÜZENLE": with every group placed, it lowers an upper size per lesson step
// by step, moves single students out of oversized groups and re-places oversized groups with
// fewer students, in count mode. The dialog opens it (ArrangeRun's constructor), starts it and
// closes it (Close, or the destructor), which gives every lesson its own limits back.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include <vector>

#include "engine/search_state.h"

namespace tabloria {

// "Toplam Düzensizlik": over the groups outside their lesson's quota range, |StCount - Quota|.
int TotalIrregularity(const TEngine& e);
// The lesson's upper size for tolerance t: (SX + t(grc - 1)) / grc to the nearest whole number,
// a half to the even neighbour, and at least the lesson's largest quota.
int UpperSize(const TEngine& e, const LessonType& lesson, int tolerance);
// gr_mx := UpperSize for the lesson of every group.
void SetUpperSizes(TEngine& e, int tolerance);
// Moves one student who sits in the group out to a placed group of its lesson; false when none
// could be re-seated (nothing changes then).
bool MoveOneOut(TSearch& search, int group);
// For each placed group, up to 30 times, one student goes to a smaller group of its lesson that
// starts in the same hour.
void EvenOutParallel(TSearch& search);

class ArrangeRun {
 public:
  // The dialog's opening: tolerance 0, pass value 5, no short placement, lesson maxima on,
  // journal on, the limits of every lesson saved.
  explicit ArrangeRun(TSearch& search);
  ~ArrangeRun();
  ArrangeRun(const ArrangeRun&) = delete;
  ArrangeRun& operator=(const ArrangeRun&) = delete;

  // "Başla" with radio item depth 1..5 (5, 7, 9, 11 or 13 levels per tolerance).
  void Start(int depth);
  // Restores gr_mx and gr_mn of every saved lesson; later calls do nothing.
  void Close();

  // Levels per tolerance for radio item depth 1..5.
  static int Levels(int depth);

 private:
  void PreliminaryPass();
  void ReplacementPass(int tolerance);

  struct SavedLimits {
    int lesson, gr_mx, gr_mn;
  };

  TSearch& s_;
  std::vector<SavedLimits> saved_;
  bool closed_ = false;
};

}  // namespace tabloria
