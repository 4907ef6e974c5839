/*
 * Stores the programmes last handed to students and teachers and converts them to and from the
 * bytes of published.tbr. Entries live in a map ordered by kind and person number, and Bytes
 * relies on that order to write a sorted file. FromBytes accepts only that order and throws at the
 * first record that breaks it. Set stores the hours as given, so callers must pass them in
 * ascending order or the written bytes will not read back.
 */
#include "data/published_programmes.h"

#include <stdexcept>

#include "data/school_records.h"

namespace tabloria {
namespace {

constexpr size_t kRecordBytes = kPublishedRecordBytes;
static_assert(kMaxPublishedRecords == (kMaxStudents + kMaxRecords) * (1 + kMaxHours));

// Low byte first: 3599 is 0x0E0F and is written as 0F 0E. Bits above the sixteenth are lost.
void Put16(std::string& out, int v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

int Get16(std::string_view b, size_t at) {
  // Plain char may be signed, so without the casts a byte of 0x80 or more would turn negative and
  // spoil the combined value.
  return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

[[noreturn]] void Bad(size_t record, const std::string& why) {
  throw std::invalid_argument("kayıt " + std::to_string(record + 1) + ": " + why);
}

}  // namespace

bool PublishedProgrammes::AnyOf(PersonKind kind) const {
  // Person numbers start at 1, so (kind, 0) sorts before everyone of that kind. The kind is
  // compared afterwards because, with no students stored, the search for them lands on the first
  // teacher.
  const auto it = people_.lower_bound({static_cast<int>(kind), 0});
  return it != people_.end() && it->first.first == static_cast<int>(kind);
}

const Programme* PublishedProgrammes::Find(PersonKind kind, int no) const {
  const auto it = people_.find({static_cast<int>(kind), no});
  return it == people_.end() ? nullptr : &it->second;
}

void PublishedProgrammes::Set(PersonKind kind, int no, Programme programme) {
  people_[{static_cast<int>(kind), no}] = std::move(programme);
}

void PublishedProgrammes::Forget(PersonKind kind, int no) {
  people_.erase({static_cast<int>(kind), no});
}

std::string PublishedProgrammes::Bytes() const {
  std::string out;
  const auto record = [&out](int kind, int person, const ProgrammeHour& h) {
    out.push_back(static_cast<char>(kind));
    out.push_back(static_cast<char>(h.hour));
    Put16(out, person);
    Put16(out, h.lesson);
    Put16(out, h.group_no);
    Put16(out, h.room);
    Put16(out, h.teacher);
  };
  for (const auto& [key, programme] : people_) {
    // The header record has hour 0 and zeros after the person number. A person with three hours
    // takes four records, 48 bytes.
    record(key.first, key.second, ProgrammeHour{});
    for (const ProgrammeHour& h : programme) record(key.first, key.second, h);
  }
  return out;
}

PublishedProgrammes PublishedProgrammes::FromBytes(std::string_view bytes) {
  if (bytes.size() % kRecordBytes != 0) {
    throw std::invalid_argument("dosya tam sayıda kayıt tutmuyor");
  }
  if (bytes.size() / kRecordBytes > kMaxPublishedRecords) {
    throw std::invalid_argument("dosya olabileceğinden büyük");
  }
  PublishedProgrammes out;
  Programme* current = nullptr;
  std::pair<int, int> current_key{0, 0};
  for (size_t r = 0; r * kRecordBytes < bytes.size(); ++r) {
    const std::string_view b = bytes.substr(r * kRecordBytes, kRecordBytes);
    const int kind = static_cast<unsigned char>(b[0]);
    const int hour = static_cast<unsigned char>(b[1]);
    const int person = Get16(b, 2);
    if (kind != static_cast<int>(PersonKind::Students) &&
        kind != static_cast<int>(PersonKind::Teachers)) {
      Bad(r, "kişi türü " + std::to_string(kind));
    }
    const int max_person =
        kind == static_cast<int>(PersonKind::Students) ? kMaxStudents : kMaxRecords;
    if (person < 1 || person > max_person) Bad(r, "kişi numarası " + std::to_string(person));
    if (hour > kMaxHours) Bad(r, "saat " + std::to_string(hour));
    const ProgrammeHour h{hour, Get16(b, 4), Get16(b, 6), Get16(b, 8), Get16(b, 10)};
    if (hour == 0) {
      const std::pair<int, int> key{kind, person};
      // Equal keys are refused too, so a person cannot have two headers.
      if (current != nullptr && key <= current_key) Bad(r, "kişiler sırasında değil");
      current_key = key;
      // Inserting into a std::map does not move its other elements, so this pointer stays valid
      // while hours are appended.
      current = &out.people_[key];
      continue;
    }
    if (current == nullptr || current_key != std::pair<int, int>{kind, person}) {
      Bad(r, "saat kaydı kişisinin başlığından sonra gelmiyor");
    }
    // Hours must rise strictly; a repeated hour is refused as well.
    if (!current->empty() && current->back().hour >= hour) Bad(r, "saatler sırasında değil");
    current->push_back(h);
  }
  return out;
}

}  // namespace tabloria
