/*
 * Packs each placement change into one 64-bit word and unpacks it again in reverse order. Append
 * and Pop must agree on the bit layout and on the order of the side stack, because an entry with
 * the wide bit owns the top two values there. Blocks are kept when entries are popped, so a search
 * that goes back and forth reuses them.
 */
#include "engine/placement_journal.h"

#include <cassert>

namespace tabloria {
namespace {

// Bit layout of an entry: op 3 | group 12 | hour 6 + column 6, or student 12 | slot 8 | wide 1 |
// group missing 9 | missing used 19. "wide" says the two counters are on the side stack (values a
// real school does not reach, but a file may bring).
constexpr int kOpBits = 3, kNoBits = 12, kSlotBits = 8, kMissingBits = 9, kUsedBits = 19;
// The fields start at bits 3, 15, 27, 35, 36 and 45; the last one ends exactly at 64.
constexpr int kGroupShift = kOpBits;
constexpr int kArgShift = kGroupShift + kNoBits;
constexpr int kSlotShift = kArgShift + kNoBits;
constexpr int kWideShift = kSlotShift + kSlotBits;
constexpr int kMissingShift = kWideShift + 1;
constexpr int kUsedShift = kMissingShift + kMissingBits;
static_assert(kUsedShift + kUsedBits == 64);

constexpr uint64_t Mask(int bits) {
  return (uint64_t{1} << bits) - 1;
}
uint64_t Field(uint64_t packed, int shift, int bits) {
  return (packed >> shift) & Mask(bits);
}
// Negative values do not fit either, so a negative counter goes to the side stack.
bool Fits(int v, int bits) {
  return v >= 0 && static_cast<uint64_t>(v) <= Mask(bits);
}

}  // namespace

bool PlacementJournal::Append(const JournalEntry& e) {
  if (full()) return false;
  // Hour 5 and column 3 become 5 * 64 + 3 = 323; Pop gets them back as 323 >> 6 and 323 & 63.
  const bool by_place = e.op == JournalOp::Placed || e.op == JournalOp::Unplaced;
  const uint64_t arg =
      by_place ? (static_cast<uint64_t>(e.hour) << 6 | e.column) : static_cast<uint64_t>(e.student);
  // A larger value would spill into the neighbouring fields.
  assert(Fits(e.group, kNoBits) && arg <= Mask(kNoBits) && Fits(e.slot, kSlotBits));
  uint64_t packed = static_cast<uint64_t>(e.op) | static_cast<uint64_t>(e.group) << kGroupShift |
                    arg << kArgShift | static_cast<uint64_t>(e.slot) << kSlotShift;
  if (Fits(e.group_missing, kMissingBits) && Fits(e.missing_used, kUsedBits)) {
    packed |= static_cast<uint64_t>(e.group_missing) << kMissingShift |
              static_cast<uint64_t>(e.missing_used) << kUsedShift;
  } else {
    packed |= uint64_t{1} << kWideShift;
    wide_.push_back(e.group_missing);
    wide_.push_back(e.missing_used);
  }
  const size_t block = size_ / kBlockEntries;
  // Entry 65536 is the first of block 1. A block is allocated only when no earlier growth left
  // one.
  if (block == blocks_.size()) blocks_.push_back(std::make_unique<uint64_t[]>(kBlockEntries));
  blocks_[block][size_ % kBlockEntries] = packed;
  ++size_;
  return true;
}

JournalEntry PlacementJournal::Pop() {
  assert(size_ > 0);
  --size_;
  const uint64_t p = blocks_[size_ / kBlockEntries][size_ % kBlockEntries];
  JournalEntry e;
  e.op = static_cast<JournalOp>(Field(p, 0, kOpBits));
  e.group = static_cast<int>(Field(p, kGroupShift, kNoBits));
  const int arg = static_cast<int>(Field(p, kArgShift, kNoBits));
  if (e.op == JournalOp::Placed || e.op == JournalOp::Unplaced) {
    e.hour = arg >> 6;
    e.column = arg & 63;
  } else {
    e.student = arg;
    e.slot = static_cast<int>(Field(p, kSlotShift, kSlotBits));
  }
  if (Field(p, kWideShift, 1) != 0) {
    // Read in the opposite order to the pushes in Append.
    e.missing_used = wide_.back();
    wide_.pop_back();
    e.group_missing = wide_.back();
    wide_.pop_back();
  } else {
    e.group_missing = static_cast<int>(Field(p, kMissingShift, kMissingBits));
    e.missing_used = static_cast<int>(Field(p, kUsedShift, kUsedBits));
  }
  return e;
}

void PlacementJournal::Clear() {
  size_ = 0;
  wide_.clear();
  // The first block stays, so the next short search needs no allocation.
  if (blocks_.size() > 1) blocks_.resize(1);
}

}  // namespace tabloria
