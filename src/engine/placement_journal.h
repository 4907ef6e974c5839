// The placement journal: every placement change a search makes, so that a failed branch can be
// undone exactly. Entries are packed into 8 bytes and stored in fixed blocks, so 50,000,000
// entries take 400 MB, growing never copies, and a rollback touches only the entries after its
// mark. The engine (TEngine) owns one journal.
// The engine's own: front ends reach it only through the sessions in src/app.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tabloria {

enum class JournalOp : uint8_t { Placed = 1, Unplaced = 2, StudentAdded = 3, StudentRemoved = 4 };

struct JournalEntry {
  JournalOp op;
  int hour = 0;     // first hour, for Placed and Unplaced
  int column = 0;   // elective class, for Placed and Unplaced
  int student = 0;  // for StudentAdded and StudentRemoved
  int group = 0;
  int slot = 0;           // for StudentRemoved in list mode: the student's place in St (1..249)
  int group_missing = 0;  // the group's Missing when the entry was written
  int missing_used = 0;   // the engine's missing-used counter when the entry was written
};

class PlacementJournal {
 public:
  static constexpr size_t kCapacity = 50'000'000;

  PlacementJournal() = default;
  PlacementJournal(const PlacementJournal&) = delete;
  PlacementJournal& operator=(const PlacementJournal&) = delete;

  // The journal's length; a mark to roll back to.
  size_t size() const { return size_; }
  bool full() const { return size_ >= kCapacity; }

  // REQUIRES: group, student in 0..4095, hour and column in 0..63, slot in 0..255. Returns false
  // (and writes
  // nothing) when the journal holds kCapacity entries.
  bool Append(const JournalEntry& e);

  // The last entry, which is removed. REQUIRES: size() > 0.
  JournalEntry Pop();

  // Empties the journal and gives back all but the first block.
  void Clear();

 private:
  static constexpr size_t kBlockEntries = size_t{1} << 16;  // 512 KiB per block

  std::vector<std::unique_ptr<uint64_t[]>> blocks_;
  size_t size_ = 0;
  // The two counters of entries whose values do not fit their packed fields, in entry order.
  std::vector<int32_t> wide_;
};

}  // namespace tabloria
