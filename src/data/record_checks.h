// Range and consistency checks of a loaded program: every value that later code uses to address a
// table, and the uniqueness of record numbers.
#pragma once

#include <string>
#include <vector>

namespace tabloria {

class TIOObj;

struct Problem {
  std::string file;   // data file name, e.g. "lesson.tbr"
  int record = 0;     // 1-based position in the file; 0 for the file as a whole
  std::string field;  // field name, with an index where the field is an array
  std::string message;

  std::string Text() const;
};

// Every value out of range in the records of io; at most limit problems are collected.
std::vector<Problem> CheckRecords(const TIOObj& io, size_t limit = 1000);

}  // namespace tabloria
