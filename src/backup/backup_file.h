// The backup file: one zlib stream of a program's ten data files, headed by the size table.
// Packing reads the program folder; unpacking replaces its data files only after the whole
// stream has been inflated and checked, all in one commit, so a bad backup or a crash leaves the
// folder as it was.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tabloria {

// The ten files in the order of the stream; the order is part of the format. The tenth, the
// published programmes, came last and may be empty: a backup without it restores as one.
inline constexpr int kBackupFileCount = 10;
extern const std::array<const char*, kBackupFileCount> kBackupFiles;

inline constexpr int32_t kSizeTableBytes = 80;
// Unpacking counts its 1 000 000-byte chunks in one byte, so no data file may be larger.
inline constexpr int64_t kMaxBackupFileBytes = 255'000'000;

// sizes.tbr: entry 0 is 80, entries 1..9 the byte sizes of files 2..10, the rest 0.
struct SizeTable {
  std::array<int32_t, 20> v{};
  std::string Bytes() const;
  static SizeTable FromBytes(const std::string& bytes);  // REQUIRES: bytes.size() >= 80
};

// The ten full path names of the file set of a program folder.
std::array<std::filesystem::path, kBackupFileCount> BuildFileList(
    const std::filesystem::path& program_folder);

// Sizes of files 2..10 as they are now; a file that cannot be opened gives -1.
SizeTable MeasureSizes(const std::filesystem::path& program_folder);

// Measures the data files and writes sizes.tbr into the folder; returns the table.
SizeTable WriteSizeTable(const std::filesystem::path& program_folder);

// Reads sizes.tbr of the folder. Throws DataError (NotFound or Corruption when it is short).
SizeTable ReadSizeTable(const std::filesystem::path& program_folder);

// Writes sizes.tbr for the folder and packs the nine files into target, level 9. A missing data
// file fails before target is touched; target is replaced atomically. Throws DataError.
void Pack(const std::filesystem::path& program_folder, const std::filesystem::path& target);

// Restores the nine files of program_folder from backup. The stream is inflated into a temporary
// folder beside program_folder and checked (size table, record multiples, single records, the
// size limit, nothing after the stream, and every value an opening checks) before any data file
// is replaced; the nine files then become current in one commit, which the next opening finishes
// when a crash interrupts it. Throws DataError: NotFound for a missing backup, Corruption for a
// damaged or foreign one (naming the file, record and field), IOError otherwise; in each case the
// data files are unchanged.
// Returns the restored size table.
SizeTable Unpack(const std::filesystem::path& program_folder, const std::filesystem::path& backup);

}  // namespace tabloria
