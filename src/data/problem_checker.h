// Collects the problems of a check, at most a given number: a value outside its range, record
// numbers used twice, indexed array entries. Shared by the checks of a loaded program.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/record_checks.h"
#include "data/record_list.h"

namespace tabloria {

// A field's name with up to two indexes ("TB[3]", "Cell[2,5]"), spelled out only when a problem
// names it: a clean program of thousands of records asks for none.
class FieldName {
 public:
  FieldName(const char* name) : name_(name) {}  // NOLINT: a plain name is a field name
  FieldName(const char* name, int i) : name_(name), i_(i), indexes_(1) {}
  FieldName(const char* name, int i, int j) : name_(name), i_(i), j_(j), indexes_(2) {}

  std::string Text() const {
    std::string s = name_;
    if (indexes_ == 0) return s;
    s += "[" + std::to_string(i_);
    if (indexes_ == 2) s += "," + std::to_string(j_);
    return s + "]";
  }

 private:
  const char* name_;
  int i_ = 0, j_ = 0, indexes_ = 0;
};

class Checker {
 public:
  Checker(std::vector<Problem>& out, size_t limit) : out_(out), limit_(limit) {}

  void Value(const char* file, int record, const FieldName& field, long long v, long long lo,
             long long hi) {
    if (v >= lo && v <= hi) return;
    Add(file, record, field,
        "değer " + std::to_string(v) + ", " + std::to_string(lo) + ".." + std::to_string(hi) +
            " aralığının dışında");
  }

  // Entries 1..n of a 1-based array.
  template <class A>
  void Entries(const char* file, int record, const char* name, const A& arr, int n, long long lo,
               long long hi) {
    if (n > A::size()) n = A::size();
    // A branch-free pass first: large tables are almost always clean.
    bool bad = false;
    for (int i = 1; i <= n; ++i) bad |= (arr[i] < lo) | (arr[i] > hi);
    if (!bad) return;
    for (int i = 1; i <= n && !Done(); ++i) {
      if (arr[i] < lo || arr[i] > hi) Value(file, record, FieldName(name, i), arr[i], lo, hi);
    }
  }

  template <class R>
  void UniqueNos(const char* file, const RecordList<R>& list, int max_no) {
    std::array<int, kMaxRecords + 1> seen{};
    for (size_t i = 0; i < list.items.size() && !Done(); ++i) {
      const int rec = static_cast<int>(i + 1);
      const int no = list.items[i].No;
      Value(file, rec, "No", no, 1, max_no);
      if (no < 1 || no > kMaxRecords) continue;
      if (seen[no] != 0) {
        Add(file, rec, "No",
            std::to_string(no) + " numarası " + std::to_string(seen[no]) +
                ". kayıtta da kullanılıyor");
      } else {
        seen[no] = rec;
      }
    }
  }

  // A length byte above the field's capacity.
  template <int N>
  void Text(const char* file, int record, const FieldName& field, const ShortString<N>& s) {
    if (s.len > N) {
      Add(file, record, field,
          "uzunluk baytı " + std::to_string(s.len) + ", alanın sığası " + std::to_string(N) +
              " değerinden büyük");
    }
  }

  // A reference (0 = none) to a record of list that does not exist.
  template <class R>
  void Ref(const char* file, int record, const FieldName& field, int no, const RecordList<R>& list,
           const char* kind) {
    if (no != 0 && !list.Exists(no)) {
      Add(file, record, field, std::string(kind) + " " + std::to_string(no) + " yok");
    }
  }

  void Add(const char* file, int record, const FieldName& field, const std::string& message) {
    if (!Done()) out_.push_back(Problem{file, record, field.Text(), message});
  }
  bool Done() const { return out_.size() >= limit_; }

 private:
  std::vector<Problem>& out_;
  size_t limit_;
};

}  // namespace tabloria
