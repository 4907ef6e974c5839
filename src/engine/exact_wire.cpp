/*
 * Turns a note into a flat run of 8-byte integers and back. Encoding writes the kind first and
 * then only the fields that kind uses; decoding reads the kind and picks the matching getter.
 * Nothing in the bytes names a field, so each Put and its getter must handle the same fields in
 * the same order. A failed read sets a flag that is never cleared, so the getters need no checks
 * of their own and the verdict falls once, in Whole.
 */
#include "engine/exact_wire.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace tabloria {
namespace {

class Writer {
 public:
  // Every value takes eight bytes in the machine's own byte order; Count's limit relies on that
  // one width.
  void Int(int64_t v) { out_.append(reinterpret_cast<const char*>(&v), sizeof v); }
  void Real(double v) { Int(std::bit_cast<int64_t>(v)); }
  void Ints(const std::vector<int>& v) {
    Int(static_cast<int64_t>(v.size()));
    for (int x : v) Int(x);
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  int64_t Int() {
    int64_t v = 0;
    if (in_.size() < sizeof v) {
      ok_ = false;
      return 0;
    }
    std::memcpy(&v, in_.data(), sizeof v);
    in_.remove_prefix(sizeof v);
    return v;
  }
  // After any earlier failure this gives 0, even when its own value is in range.
  int Small() {
    const int64_t v = Int();
    if (v < INT32_MIN || v > INT32_MAX) ok_ = false;
    return ok_ ? static_cast<int>(v) : 0;
  }
  double Real() { return std::bit_cast<double>(Int()); }
  // A count can be no larger than what is left to read.
  size_t Count() {
    const int64_t n = Int();
    // With 24 bytes left, a count of 4 fails because 24 / 8 = 3. The test comes before the callers
    // size their vectors, so a broken count cannot ask for a huge one.
    if (n < 0 || static_cast<uint64_t>(n) > in_.size() / sizeof(int64_t)) ok_ = false;
    return ok_ ? static_cast<size_t>(n) : 0;
  }
  std::vector<int> Ints() {
    std::vector<int> v(Count());
    for (int& x : v) x = Small();
    return v;
  }
  bool Whole() const { return ok_ && in_.empty(); }

 private:
  std::string_view in_;
  bool ok_ = true;
};

void Put(Writer& w, const ExactConflict& c) {
  w.Ints(c.groups);
  w.Ints(c.teachers);
  w.Int(c.irreducible);
}

ExactConflict GetConflict(Reader& r) {
  ExactConflict c;
  c.groups = r.Ints();
  c.teachers = r.Ints();
  c.irreducible = r.Int() != 0;
  return c;
}

void Put(Writer& w, const ExactTimetable& t) {
  w.Ints(t.groups);
  w.Int(static_cast<int64_t>(t.placements.size()));
  for (const ExactPlacement& p : t.placements) {
    w.Int(p.group);
    w.Int(p.hour);
    w.Int(p.column);
    w.Ints(p.students);
  }
}

ExactTimetable GetTimetable(Reader& r) {
  ExactTimetable t;
  t.groups = r.Ints();
  // A placement takes at least four integers, so a count that passes can still outrun the bytes;
  // the placements left over then get zeros and no students, and Whole refuses the note.
  t.placements.resize(r.Count());
  for (ExactPlacement& p : t.placements) {
    p.group = r.Small();
    p.hour = r.Small();
    p.column = r.Small();
    p.students = r.Ints();
  }
  return t;
}

void Put(Writer& w, const ExactResult& x) {
  // GetResult repeats this order. Two fields swapped on one side would still read back whole, with
  // their values exchanged.
  for (int v : {x.total, x.placed_before, x.seated_before, x.placed, x.seated, x.wanted,
                x.seat_bound, x.bound, x.capacity}) {
    w.Int(v);
  }
  for (bool b : {x.bound_known, x.optimal, x.written, x.stopped}) w.Int(b);
  w.Real(x.bound_seconds);
  w.Real(x.seconds);
  Put(w, x.conflict);
}

ExactResult GetResult(Reader& r) {
  ExactResult x;
  for (int* v : {&x.total, &x.placed_before, &x.seated_before, &x.placed, &x.seated, &x.wanted,
                 &x.seat_bound, &x.bound, &x.capacity}) {
    *v = r.Small();
  }
  for (bool* b : {&x.bound_known, &x.optimal, &x.written, &x.stopped}) *b = r.Int() != 0;
  x.bound_seconds = r.Real();
  x.seconds = r.Real();
  x.conflict = GetConflict(r);
  return x;
}

}  // namespace

std::string EncodeExactNote(const ExactNote& note) {
  Writer w;
  w.Int(static_cast<int64_t>(note.kind));
  switch (note.kind) {
    case ExactNoteKind::Timetable:
      Put(w, note.timetable);
      break;
    case ExactNoteKind::Bound:
      w.Int(note.bound);
      w.Int(note.capacity);
      break;
    case ExactNoteKind::Conflict:
      Put(w, note.conflict);
      break;
    case ExactNoteKind::Done:
      Put(w, note.result);
      break;
  }
  return w.Take();
}

bool DecodeExactNote(std::string_view bytes, ExactNote& out) {
  Reader r(bytes);
  // Clears what an earlier note left in the fields of other kinds; out is therefore changed even
  // when the result is false.
  out = ExactNote{};
  // Empty input reads as kind 0, which no enumerator has, and ends in the default branch.
  out.kind = static_cast<ExactNoteKind>(r.Int());
  switch (out.kind) {
    case ExactNoteKind::Timetable:
      out.timetable = GetTimetable(r);
      break;
    case ExactNoteKind::Bound:
      out.bound = r.Small();
      out.capacity = r.Small();
      break;
    case ExactNoteKind::Conflict:
      out.conflict = GetConflict(r);
      break;
    case ExactNoteKind::Done:
      out.result = GetResult(r);
      break;
    default:
      return false;
  }
  return r.Whole();
}

}  // namespace tabloria
