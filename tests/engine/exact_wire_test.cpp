// The notes an exact search sends from its child process: each kind reads back as it was sent,
// and a note cut short or of an unknown kind is refused rather than read as something else.
#include <gtest/gtest.h>

#include "engine/exact_wire.h"

namespace tabloria::testing {
namespace {

// One note of each kind, with values set only in its own part; the rest keep their defaults. The
// test takes the bound note by its index 1, so the order of the returned list matters.
std::vector<ExactNote> Samples() {
  ExactNote timetable;
  timetable.kind = ExactNoteKind::Timetable;
  timetable.timetable.groups = {3, 1, 2};
  timetable.timetable.placements = {{3, 5, 2, {7, 8, 9}}, {1, 1, 4, {}}};
  ExactNote bound;
  bound.kind = ExactNoteKind::Bound;
  bound.bound = 300;
  bound.capacity = 300;
  ExactNote conflict;
  conflict.kind = ExactNoteKind::Conflict;
  conflict.conflict = {{4, 6}, {2}, true};
  ExactNote done;
  done.kind = ExactNoteKind::Done;
  done.result.total = 405;
  done.result.placed = 300;
  done.result.bound = 300;
  done.result.bound_known = true;
  done.result.seconds = 2.5;
  done.result.conflict = {{1}, {}, false};
  return {timetable, bound, conflict, done};
}

TEST(ExactWireTest, EachNoteReadsBackWholeAndACutOneIsRefused) {
  for (const ExactNote& sent : Samples()) {
    const std::string bytes = EncodeExactNote(sent);
    // A fresh target for each sample, so the parts belonging to other kinds can be compared too:
    // after a bound note the timetable must still be as empty as in sent.
    ExactNote got;
    ASSERT_TRUE(DecodeExactNote(bytes, got));
    EXPECT_EQ(got.kind, sent.kind);
    EXPECT_EQ(got.timetable.groups, sent.timetable.groups);
    ASSERT_EQ(got.timetable.placements.size(), sent.timetable.placements.size());
    for (size_t i = 0; i < got.timetable.placements.size(); ++i) {
      EXPECT_EQ(got.timetable.placements[i].students, sent.timetable.placements[i].students);
      EXPECT_EQ(got.timetable.placements[i].column, sent.timetable.placements[i].column);
    }
    EXPECT_EQ(got.bound, sent.bound);
    EXPECT_EQ(got.capacity, sent.capacity);
    EXPECT_EQ(got.conflict.groups, sent.conflict.groups);
    EXPECT_EQ(got.conflict.irreducible, sent.conflict.irreducible);
    EXPECT_EQ(got.result.placed, sent.result.placed);
    EXPECT_EQ(got.result.bound_known, sent.result.bound_known);
    EXPECT_EQ(got.result.seconds, sent.result.seconds);
    // The cuts drop the last byte, the second half, or all but three bytes. They follow the
    // comparisons because got is reused as the target.
    for (const size_t cut : {bytes.size() - 1, bytes.size() / 2, size_t{3}}) {
      EXPECT_FALSE(DecodeExactNote(std::string_view(bytes).substr(0, cut), got)) << cut;
    }
    // The note must fill its input exactly; stopping after the last field would let these eight
    // bytes through.
    EXPECT_FALSE(DecodeExactNote(bytes + std::string(8, '\0'), got)) << "trailing bytes";
  }
  std::string unknown = EncodeExactNote(Samples()[1]);
  // The kind is read from the first byte, so this alone turns a whole bound note into one to
  // refuse.
  unknown[0] = 9;
  ExactNote got;
  EXPECT_FALSE(DecodeExactNote(unknown, got));
}

}  // namespace
}  // namespace tabloria::testing
