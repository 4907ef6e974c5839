// The one in-memory list of a record kind: records in list order, a No index and the count.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "data/record_file.h"
#include "data/records.h"

namespace tabloria {

// Puts the elements into the order given by order (order[i] = old position of the element that
// goes to position i) with one spare element, so that large records are not held twice.
template <class R, class A>
void ApplyOrder(std::vector<R, A>& items, const std::vector<int>& order) {
  std::vector<char> done(items.size(), 0);
  for (size_t start = 0; start < items.size(); ++start) {
    if (done[start] || order[start] == static_cast<int>(start)) continue;
    R spare = items[start];
    size_t pos = start;
    while (true) {
      done[pos] = 1;
      const size_t from = static_cast<size_t>(order[pos]);
      if (from == start) {
        items[pos] = spare;
        break;
      }
      items[pos] = items[from];
      pos = from;
    }
  }
}

template <class R>
class RecordList {
 public:
  // Most records the list may hold: 3600 (the No index), 3599 for students.
  static constexpr int kCapacity = std::is_same_v<R, StudentType> ? kMaxStudents : kMaxRecords;

  RecordVector<R> items;  // list order = file order = display order

  RecordList() { index_.fill(-1); }

  int Count() const { return count_; }
  bool Full() const { return static_cast<int>(items.size()) >= kCapacity; }

  // Record with that No through the index (valid after Reindex); nullptr when there is none.
  R* Find(int no) { return InRange(no) && index_[no] >= 0 ? &items[index_[no]] : nullptr; }
  const R* Find(int no) const {
    return InRange(no) && index_[no] >= 0 ? &items[index_[no]] : nullptr;
  }
  bool Exists(int no) const { return Find(no) != nullptr; }
  // 0-based list position of the record with that No, -1 when there is none.
  int PositionOf(int no) const { return InRange(no) ? index_[no] : -1; }

  // Empties the index, then indexes and counts every record whose No is in 1..3600.
  void Reindex() {
    index_.fill(-1);
    count_ = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      ++count_;
      if (InRange(items[i].No)) index_[items[i].No] = static_cast<int32_t>(i);
    }
  }

  // Smallest No in 1..3600 that no record has; 0 when every number is taken.
  int FreeNo() const {
    std::array<bool, kMaxRecords + 1> used{};
    for (const R& r : items) {
      if (InRange(r.No)) used[r.No] = true;
    }
    for (int n = 1; n <= kMaxRecords; ++n) {
      if (!used[n]) return n;
    }
    return 0;
  }

  void AppendRecord(const R& r) { items.push_back(r); }

  // Takes the record out (if present) and numbers RecNo = 1..n in list order. No reindex.
  void RemoveRecord(int no) {
    auto it = std::find_if(items.begin(), items.end(), [no](const R& r) { return r.No == no; });
    if (it != items.end()) items.erase(it);
    Renumber();
  }

  void DeleteRecord(int no) {
    RemoveRecord(no);
    Reindex();
  }

  // Stable sort by RecNo, then RecNo = 1..n and Reindex.
  void SortByRecNo() {
    SortStable([](const R& a, const R& b) { return a.RecNo < b.RecNo; });
    Renumber();
    Reindex();
  }

  void Renumber() {
    for (size_t i = 0; i < items.size(); ++i) items[i].RecNo = static_cast<int32_t>(i + 1);
  }

  void Clear() {
    items.clear();
    items.shrink_to_fit();
    Reindex();
  }

  // Stable sort by a comparison of records, moving each record once along its cycle.
  template <class Less>
  void SortStable(Less less) {
    std::vector<int> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return less(items[a], items[b]); });
    ApplyOrder(items, order);
  }

  // Stable sort by a precomputed key per record.
  template <class Key>
  void SortByKeys(const std::vector<Key>& keys) {
    std::vector<int> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    ApplyOrder(items, order);
  }

 private:
  static bool InRange(int no) { return no >= 1 && no <= kMaxRecords; }

  std::array<int32_t, kMaxRecords + 1> index_;
  int count_ = 0;
};

using ProgList = RecordList<ProgType>;
using LessonList = RecordList<LessonType>;
using ClssList = RecordList<ClssType>;
using StudentList = RecordList<StudentType>;
using RoomList = RecordList<RoomType>;
using TeacherList = RecordList<TeacherType>;
using GroupList = RecordList<CommonType>;

}  // namespace tabloria
