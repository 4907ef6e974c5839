// Restoring a backup file that may be damaged or hostile. The first input byte chooses how the
// file is made: taken as it stands, built from the input as the inflated stream, or built from a
// sound program's stream after edits to its size table and files (so that the fuzzer reaches the
// checks behind the decompression). Unpack either throws DataError and leaves the program's
// folder exactly as it was, or it puts the ten files of the stream there, each a whole number of
// its records, and leaves no staging folder behind; the restored program then opens cleanly or
// is refused with DataError without a write.
#include <zlib.h>

#include <optional>

#include "backup/backup_file.h"
#include "base_program.h"
#include "data/data_error.h"
#include "data/record_checks.h"
#include "fuzz_support.h"

using namespace tabloria;
using namespace tabloria::fuzz;

namespace {

constexpr int32_t kEdgeSizes[] = {0,           -1,          80,        556,      1112,
                                  29232,       296,         2876,      20568,    41136,
                                  255'000'000, 255'000'001, INT32_MAX, INT32_MIN};

std::string Deflate(const std::string& raw, int level) {
  uLongf n = compressBound(raw.size());
  std::string out(n, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &n,
                reinterpret_cast<const Bytef*>(raw.data()), raw.size(), level) != Z_OK) {
    Fail("compress2 failed");
  }
  out.resize(n);
  return out;
}

// Index i of the backup's files in the base program's.
size_t BaseIndexOf(int i) {
  for (size_t k = 0; k < kProgramFiles.size(); ++k) {
    if (std::filesystem::path(kProgramFiles[k].path).filename() == kBackupFiles[i]) return k;
  }
  return kProgramFiles.size();
}

std::string BuildEdited(Input& in) {
  const auto& base = BaseProgramBytes();
  std::array<std::string, kBackupFileCount> files;
  SizeTable sizes;
  sizes.v[0] = kSizeTableBytes;
  for (int i = 1; i < kBackupFileCount; ++i) {
    files[i] = base[BaseIndexOf(i)];
    sizes.v[i] = static_cast<int32_t>(files[i].size());
  }
  std::string trailer;
  for (int edits = 0; !in.empty() && edits < 32; ++edits) {
    const uint8_t op = in.Byte() % 4;
    if (op == 0) {
      sizes.v[in.Byte() % 20] = kEdgeSizes[in.Byte() % std::size(kEdgeSizes)];
    } else if (op == 1) {
      std::string& f = files[1 + in.Byte() % (kBackupFileCount - 1)];
      if (f.empty()) continue;
      const size_t at = in.U32() % f.size();
      const std::string bytes = in.Bytes(in.Byte() % 8 + 1);
      f.replace(at, std::min(bytes.size(), f.size() - at), bytes.substr(0, f.size() - at));
    } else if (op == 2) {
      std::string& f = files[1 + in.Byte() % (kBackupFileCount - 1)];
      f.resize(in.U32() % (f.size() + 1));
    } else {
      trailer += in.Bytes(in.Byte() % 16);
    }
  }
  std::string raw = sizes.Bytes();
  for (int i = 1; i < kBackupFileCount; ++i) raw += files[i];
  return Deflate(raw, 9) + trailer;
}

// The inflated parts of a stream as the size table divides it (only used after a
// successful restore, so the table is sound).
std::array<std::string, kBackupFileCount> Split(const std::string& backup) {
  z_stream zs{};
  inflateInit(&zs);
  std::string raw;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(backup.data()));
  zs.avail_in = static_cast<uInt>(backup.size());
  char buf[1 << 16];
  int rc;
  do {
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    raw.append(buf, sizeof buf - zs.avail_out);
  } while (rc == Z_OK);
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) Fail("a restored backup is not a complete zlib stream");
  std::array<std::string, kBackupFileCount> parts;
  const SizeTable t = SizeTable::FromBytes(raw.substr(0, kSizeTableBytes));
  size_t at = 0;
  for (int i = 0; i < kBackupFileCount; ++i) {
    const size_t n = i == 0 ? kSizeTableBytes : static_cast<size_t>(t.v[i]);
    if (at + n > raw.size()) Fail("a restored backup holds less than its size table says");
    parts[i] = raw.substr(at, n);
    at += n;
  }
  if (at != raw.size()) Fail("a restored backup holds more than its size table says");
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const uint8_t mode = in.Byte() % 3;
  std::string backup;
  if (mode == 0) {
    backup = in.Rest();
  } else if (mode == 1) {
    const int level = in.Byte() % 10;
    backup = Deflate(in.Rest(), level);
  } else {
    backup = BuildEdited(in);
  }

  const std::filesystem::path home = FreshScratch("backup_unpack");
  const auto& base = BaseProgramBytes();
  for (size_t i = 0; i < kProgramFiles.size(); ++i) {
    WriteFile(home / kProgramFiles[i].path, base[i]);
  }
  const std::filesystem::path folder = home / "Tabloria" / "01";
  const std::filesystem::path file = home / "backup.yed";
  WriteFile(file, backup);
  const Snapshot before = TakeSnapshot(home);

  try {
    Unpack(folder, file);
  } catch (const DataError& e) {
    if (std::string(e.what()).empty()) Fail("a DataError without a message");
    if (const std::string d = Difference(before, TakeSnapshot(home)); !d.empty()) {
      Fail("a refused backup changed the program: " + d + " (" + e.what() + ")");
    }
    return 0;
  }

  const auto parts = Split(backup);
  for (int i = 0; i < kBackupFileCount; ++i) {
    if (ReadFile(folder / kBackupFiles[i]) != parts[i]) {
      Fail(std::string("restored ") + kBackupFiles[i] + " differs from the backup");
    }
    const size_t k = BaseIndexOf(i);
    const size_t rec = k < kProgramFiles.size() ? kProgramFiles[k].record : kSizeTableBytes;
    if (parts[i].size() % rec != 0) Fail(std::string("restored ") + kBackupFiles[i] + " is cut");
  }
  for (const auto& e : std::filesystem::directory_iterator(home / "Tabloria")) {
    if (e.path().filename().string().find(".restore-") != std::string::npos) {
      Fail("the restore left its staging folder " + e.path().string());
    }
  }

  const Snapshot restored = TakeSnapshot(home);
  TIOObj io(Folders::Under(home));
  io.SetToday(kFuzzToday);
  try {
    io.LoadAll();
  } catch (const DataError& e) {
    if (const std::string d = Difference(restored, TakeSnapshot(home)); !d.empty()) {
      Fail("refusing a restored program wrote to it: " + d);
    }
    return 0;
  }
  if (!CheckRecords(io, 1).empty()) Fail("a restored program opens with bad records");
  return 0;
}
