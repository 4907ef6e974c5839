/*
 * Loads a whole file of fixed-size records into one byte string, lets callers read and change
 * fields by record index and offset, and writes the string back in one piece. Field access goes
 * through Fits, so a bad index or offset gives zero or an empty text and changes nothing. Changes
 * stay in memory until Write is called.
 */
#include "data/sibling_records.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/cp1254.h"
#include "common/log.h"
#include "data/record_file.h"

namespace tabloria {

std::optional<SiblingFile> SiblingFile::Read(const std::filesystem::path& path,
                                             size_t record_size) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  // An empty file passes as zero records. The record size must not be 0, as it is the divisor here
  // and in Count.
  if (size % record_size != 0 || size / record_size > kSiblingMaxRecords) {
    Log("SiblingFile", "Read", "skipped damaged file " + path.string());
    return std::nullopt;
  }
  try {
    std::optional<RawFile> f = RawFile::Open(path);
    // The size is compared again after opening, in case the file changed since it was measured.
    if (!f || f->size() != size) return std::nullopt;
    std::string bytes(size, '\0');
    if (size > 0) f->Read(bytes.data(), size);
    return SiblingFile(record_size, std::move(bytes));
  } catch (const std::exception& ex) {
    Log("SiblingFile", "Read", "skipped unreadable file " + path.string() + ": " + ex.what());
    return std::nullopt;
  }
}

void SiblingFile::Write(const std::filesystem::path& path) const {
  WriteBytesAtomic(path, bytes_);
}

// Negative indexes must be refused first, because r is later multiplied as an unsigned value.
bool SiblingFile::Fits(int r, size_t offset, size_t n) const {
  return r >= 0 && r < Count() && offset + n <= record_size_;
}

int32_t SiblingFile::Int(int r, size_t offset) const {
  if (!Fits(r, offset, 4)) return 0;
  int32_t v;
  // Copied bytewise since a field may lie at any offset, aligned or not.
  std::memcpy(&v, bytes_.data() + r * record_size_ + offset, 4);
  return v;
}

void SiblingFile::SetInt(int r, size_t offset, int32_t value) {
  if (Fits(r, offset, 4)) std::memcpy(bytes_.data() + r * record_size_ + offset, &value, 4);
}

uint8_t SiblingFile::Byte(int r, size_t offset) const {
  return Fits(r, offset, 1) ? static_cast<uint8_t>(bytes_[r * record_size_ + offset]) : 0;
}

void SiblingFile::SetByte(int r, size_t offset, uint8_t value) {
  if (Fits(r, offset, 1)) bytes_[r * record_size_ + offset] = static_cast<char>(value);
}

std::string SiblingFile::Str(int r, size_t offset, size_t capacity) const {
  if (!Fits(r, offset, capacity + 1)) return {};
  const char* p = bytes_.data() + r * record_size_ + offset;
  // A length byte above the capacity is cut to it, so the text cannot run into the next field.
  const size_t n = std::min<size_t>(static_cast<uint8_t>(p[0]), capacity);
  return Cp1254ToUtf8(std::string_view(p + 1, n));
}

void SiblingFile::SetStr(int r, size_t offset, size_t capacity, const std::string& utf8) {
  if (!Fits(r, offset, capacity + 1)) return;
  std::string cp = Utf8ToCp1254(utf8);
  // The cut comes after the conversion, where one byte is one character, so no character is split.
  if (cp.size() > capacity) cp.resize(capacity);
  char* p = bytes_.data() + r * record_size_ + offset;
  std::memset(p, 0, capacity + 1);
  p[0] = static_cast<char>(cp.size());
  std::memcpy(p + 1, cp.data(), cp.size());
}

// A day row takes 18 * 4 = 72 bytes, so day 2, period 3 lies 72 + 8 = 80 bytes after the table's
// start. The range test is needed because a wrong day could still fall inside the record, on
// another field.
int32_t SiblingFile::IntTable(int r, size_t offset, int day, int period) const {
  if (day < 1 || day > kSiblingDays || period < 1 || period > kSiblingPeriods) return 0;
  return Int(r, offset + 72 * (day - 1) + 4 * (period - 1));
}

void SiblingFile::FillByteTable(int r, size_t offset, uint8_t value) {
  for (int i = 0; i < kSiblingDays * kSiblingPeriods; ++i) SetByte(r, offset + i, value);
}

// The new record has No 0, which FreeNo ignores; write its number before asking FreeNo again, or
// the same number comes back.
int SiblingFile::Append() {
  bytes_.append(record_size_, '\0');
  return Count() - 1;
}

int SiblingFile::FreeNo() const {
  // A record more would make the file one that Read refuses, whatever numbers are unused.
  if (Count() >= kSiblingMaxRecords) return 0;
  std::vector<bool> used(kSiblingMaxRecords + 1, false);
  for (int r = 0; r < Count(); ++r) {
    const int no = Int(r, sibling::kNo);
    if (no >= 1 && no <= kSiblingMaxRecords) used[no] = true;
  }
  // Numbers 1, 2 and 4 in use give 3. Fewer than 3600 records cannot occupy every number, so this
  // loop finds one.
  for (int n = 1; n <= kSiblingMaxRecords; ++n) {
    if (!used[n]) return n;
  }
  return 0;
}

}  // namespace tabloria
