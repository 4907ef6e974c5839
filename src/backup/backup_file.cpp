/*
 * Packs a program folder's data files into one zlib stream behind an 80-byte size table, and
 * restores a folder from such a stream. Pack measures the files, feeds table and contents to a
 * Deflater and writes the result in one go. Unpack runs the other way: an Inflater yields the
 * table, CheckSizeTable vets it, and its entries then tell how many bytes belong to each file. The
 * contents pass through memory and a staging folder, where they are checked as a program before
 * the commit. File names, shapes and table entries share one index, so their orders must stay in
 * step.
 */
#include "backup/backup_file.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "common/deltree.h"
#include "common/failure_text.h"
#include "common/log.h"
#include "data/data_error.h"
#include "data/file_commit.h"
#include "data/io_obj.h"
#include "data/published_programmes.h"
#include "data/record_file.h"
#include "data/records.h"

namespace fs = std::filesystem;

namespace tabloria {

const std::array<const char*, kBackupFileCount> kBackupFiles = {
    "sizes.tbr", "option.tbr",  "lesson.tbr", "clss.tbr",  "student.tbr",
    "room.tbr",  "teacher.tbr", "common.tbr", "table.tbr", kPublishedFile};

namespace {

// Unpacking grows its buffers by this step as data arrives, so a table that promises far more than
// the stream holds costs at most one extra chunk of memory.
constexpr size_t kChunk = 1'000'000;

// What a restored file must look like: its record size and how many records it may hold.
struct FileShape {
  // Bytes of one record; a file's size must be a multiple of it.
  int64_t record;
  int64_t min_records;
  int64_t max_records;
};

// Index 1..9 = files 2..10 of the stream.
constexpr std::array<FileShape, kBackupFileCount> kShapes = {{
    {kSizeTableBytes, 1, 1},
    {sizeof(OptionType), 1, 1},
    {sizeof(LessonType), 0, kMaxRecords},
    {sizeof(ClssType), 0, kMaxRecords},
    {sizeof(StudentType), 0, kMaxStudents},
    {sizeof(RoomType), 0, kMaxRecords},
    {sizeof(TeacherType), 0, kMaxRecords},
    {sizeof(CommonType), 0, kMaxRecords},
    {sizeof(TableType), 1, 1},
    // Backups made before programmes were tracked hold 0 bytes here: nothing handed out.
    {kPublishedRecordBytes, 0, kMaxPublishedRecords},
}};

// The error carries the path of the backup, so why has to name the file inside it that is wrong.
[[noreturn]] void Corrupt(const fs::path& backup, const std::string& why) {
  throw DataError(ErrorKind::Corruption, backup, Explain(Failure::NotBackup, why));
}

// Checks a size table read from a backup; every later allocation is bounded by it.
void CheckSizeTable(const SizeTable& t, const fs::path& backup) {
  // Entry 0 holds the table's own size and so doubles as a format mark: another program's zlib
  // stream will hardly start with this number.
  if (t.v[0] != kSizeTableBytes) Corrupt(backup, "boyut tablosu bozuk");
  for (int i = 1; i < kBackupFileCount; ++i) {
    const int64_t s = t.v[i];
    const FileShape& shape = kShapes[i];
    const std::string name = kBackupFiles[i];
    if (s < 0) Corrupt(backup, name + " dosyasının boyu eksi");
    if (s > kMaxBackupFileBytes) Corrupt(backup, name + " bir yedeğin tutabileceğinden büyük");
    // With records of 100 bytes, a size of 250 is refused here, while 300 goes on as 3 records. A
    // size of 0 passes as 0 records and is then refused only where min_records is 1.
    if (s % shape.record != 0) Corrupt(backup, name + " tam sayıda kayıt tutmuyor");
    const int64_t n = s / shape.record;
    if (n < shape.min_records || n > shape.max_records) {
      Corrupt(backup, name + " " + std::to_string(n) + " kayıt tutuyor");
    }
  }
  for (int i = kBackupFileCount; i < 20; ++i) {
    if (t.v[i] != 0) Corrupt(backup, "boyut tablosunda bilinmeyen girdiler var");
  }
}

// Inflates a backup file on demand, exactly as many bytes as asked for.
class Inflater {
 public:
  explicit Inflater(const fs::path& backup) : path_(backup), in_(backup, std::ios::binary) {
    std::error_code ec;
    if (!fs::is_regular_file(backup, ec)) {
      throw DataError(ErrorKind::NotFound, backup, Explain(Failure::BackupMissing));
    }
    if (!in_) throw DataError(ErrorKind::IOError, backup, Explain(Failure::BackupUnreadable));
    // Null allocator fields make zlib use its own, and a zero avail_in tells it that no input is
    // loaded yet; inflateInit reads these fields.
    std::memset(&zs_, 0, sizeof zs_);
    if (inflateInit(&zs_) != Z_OK) {
      throw DataError(ErrorKind::IOError, backup, Explain(Failure::BackupUnreadable));
    }
  }
  ~Inflater() { inflateEnd(&zs_); }
  // A copy would share the zlib state, and both destructors would free it.
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  // Appends exactly n inflated bytes to out; a stream that ends or breaks first is corruption.
  void ReadExactly(size_t n, std::string& out) {
    while (n > 0) {
      // A file of 2 500 000 bytes is read in steps of 1 000 000, 1 000 000 and 500 000; a size of
      // 0 reads nothing.
      const size_t step = std::min(n, kChunk);
      const size_t old = out.size();
      out.resize(old + step);
      const size_t got = Inflate(out.data() + old, step);
      if (got < step) Corrupt(path_, "yedek, boyut tablosunun söylediğinden kısa");
      n -= step;
    }
  }

  // After the last file: the stream must end here (trailer checked) with nothing behind it.
  void ExpectEnd() {
    char extra;
    // The last file can fill its buffer before zlib has reached the end of the stream. Asking for
    // one more byte makes it process the trailer, and with it the checksum over all the inflated
    // data.
    if (Inflate(&extra, 1) != 0) Corrupt(path_, "yedek, boyut tablosunun söylediğinden uzun");
    // Surplus bytes can sit in the loaded input buffer or still be unread in the file, so both
    // places are looked at.
    if (zs_.avail_in != 0 || in_.peek() != std::char_traits<char>::eof()) {
      Corrupt(path_, "yedeğin sonunda fazladan baytlar var");
    }
  }

 private:
  // Returns fewer than n bytes only when the stream has ended; input that runs out before that
  // throws. Unused input stays in buf_ for the next call.
  size_t Inflate(char* dst, size_t n) {
    zs_.next_out = reinterpret_cast<Bytef*>(dst);
    zs_.avail_out = static_cast<uInt>(n);
    while (zs_.avail_out > 0 && !ended_) {
      if (zs_.avail_in == 0) {
        in_.read(buf_.data(), static_cast<std::streamsize>(buf_.size()));
        // The last block of a file is usually short and sets the stream's fail state, so the byte
        // count decides, not the state.
        const std::streamsize got = in_.gcount();
        if (got <= 0) {
          if (in_.bad())
            throw DataError(ErrorKind::IOError, path_, Explain(Failure::BackupUnreadable));
          Corrupt(path_, "yedek kesik");
        }
        zs_.next_in = reinterpret_cast<Bytef*>(buf_.data());
        zs_.avail_in = static_cast<uInt>(got);
      }
      const int rc = inflate(&zs_, Z_NO_FLUSH);
      if (rc == Z_STREAM_END) {
        ended_ = true;
      } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
        Log("BackupFile", "Inflate", path_.string() + ": " + (zs_.msg ? zs_.msg : "zlib error"));
        Corrupt(path_, "sıkıştırılmış bir yedek değil");
      }
    }
    return n - zs_.avail_out;
  }

  fs::path path_;
  std::ifstream in_;
  z_stream zs_;
  std::vector<char> buf_ = std::vector<char>(1 << 16);
  // Once set, inflate is not called again and Inflate returns 0.
  bool ended_ = false;
};

// Deflates into memory; the target is then written in one atomic replace.
class Deflater {
 public:
  Deflater() {
    std::memset(&zs_, 0, sizeof zs_);
    if (deflateInit(&zs_, 9) != Z_OK) throw std::bad_alloc();
  }
  ~Deflater() { deflateEnd(&zs_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  void Add(const char* data, size_t n) { Run(data, n, Z_NO_FLUSH); }
  // Ends the stream and gives the output away, so it is the last call on a Deflater.
  std::string Finish() {
    Run(nullptr, 0, Z_FINISH);
    return std::move(out_);
  }

 private:
  // The const_cast is for zlib's non-const input pointer; deflate does not write there. The length
  // must fit zlib's uInt, which Pack ensures by adding at most kChunk bytes at a time.
  void Run(const char* data, size_t n, int flush) {
    zs_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    zs_.avail_in = static_cast<uInt>(n);
    int rc;
    do {
      char buf[1 << 16];
      zs_.next_out = reinterpret_cast<Bytef*>(buf);
      zs_.avail_out = sizeof buf;
      rc = deflate(&zs_, flush);
      out_.append(buf, sizeof buf - zs_.avail_out);
    } while (zs_.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
  }

  z_stream zs_;
  std::string out_;
};

// Removes the staging folder however the restore ends.
struct StagingGuard {
  fs::path path;
  ~StagingGuard() { DelTree(path); }
};

// The unpacked files must open as a program, checked as an opening checks them.
void CheckUnpackedProgram(const fs::path& staging, const fs::path& backup) {
  const std::vector<Problem> problems = CheckProgramFiles(staging);
  // Only the first problem found is reported.
  if (!problems.empty()) Corrupt(backup, problems.front().Text());
}

}  // namespace

std::string SizeTable::Bytes() const {
  std::string b(kSizeTableBytes, '\0');
  // The 20 entries of 4 bytes are copied as they lie in memory, in the machine's byte order;
  // FromBytes reverses this.
  std::memcpy(b.data(), v.data(), kSizeTableBytes);
  return b;
}

SizeTable SizeTable::FromBytes(const std::string& bytes) {
  SizeTable t;
  std::memcpy(t.v.data(), bytes.data(), kSizeTableBytes);
  return t;
}

std::array<fs::path, kBackupFileCount> BuildFileList(const fs::path& program_folder) {
  std::array<fs::path, kBackupFileCount> list;
  for (int i = 0; i < kBackupFileCount; ++i) list[i] = program_folder / kBackupFiles[i];
  return list;
}

SizeTable MeasureSizes(const fs::path& program_folder) {
  SizeTable t;
  t.v[0] = kSizeTableBytes;
  for (int i = 1; i < kBackupFileCount; ++i) {
    std::error_code ec;
    const fs::path file = program_folder / kBackupFiles[i];
    const uintmax_t s = fs::file_size(file, ec);
    // A size beyond 32 bits would not survive the cast, so a file of 3 GB gets -1 just like a
    // missing one, and Pack refuses both.
    t.v[i] = ec || s > static_cast<uintmax_t>(INT32_MAX) ? -1 : static_cast<int32_t>(s);
    // A program not saved since programmes were tracked has handed nothing out.
    if (i == kBackupFileCount - 1 && ec && !fs::exists(file)) t.v[i] = 0;
  }
  return t;
}

SizeTable WriteSizeTable(const fs::path& program_folder) {
  SizeTable t = MeasureSizes(program_folder);
  WriteBytesAtomic(program_folder / kBackupFiles[0], t.Bytes());
  return t;
}

SizeTable ReadSizeTable(const fs::path& program_folder) {
  const fs::path path = program_folder / kBackupFiles[0];
  std::optional<RawFile> f = RawFile::Open(path);
  if (!f) throw DataError(ErrorKind::NotFound, path, Explain(Failure::FileMissing));
  if (f->size() < static_cast<size_t>(kSizeTableBytes)) {
    throw DataError(ErrorKind::Corruption, path, "boyut tablosu 80 bayttan kısa");
  }
  std::string bytes(kSizeTableBytes, '\0');
  f->Read(bytes.data(), bytes.size());
  return SizeTable::FromBytes(bytes);
}

void Pack(const fs::path& program_folder, const fs::path& target) {
  const auto files = BuildFileList(program_folder);
  const SizeTable sizes = MeasureSizes(program_folder);
  // All files are checked before the first write, so a refused pack leaves the folder's sizes.tbr
  // as it was too.
  for (int i = 1; i < kBackupFileCount; ++i) {
    if (sizes.v[i] < 0)
      throw DataError(ErrorKind::NotFound, files[i], Explain(Failure::CannotOpen));
    if (sizes.v[i] > kMaxBackupFileBytes) {
      throw DataError(ErrorKind::Invalid, files[i], Explain(Failure::FileTooLargeForBackup));
    }
  }
  WriteBytesAtomic(files[0], sizes.Bytes());

  Deflater z;
  const std::string table = sizes.Bytes();
  z.Add(table.data(), table.size());
  std::vector<char> buf(kChunk);
  for (int i = 1; i < kBackupFileCount; ++i) {
    // An empty entry may stand for a published programmes file that does not exist, and opening
    // that would fail.
    if (sizes.v[i] == 0) continue;
    std::optional<RawFile> f = RawFile::Open(files[i]);
    // The table is already in the stream. If it said 4000 bytes and the file now had 4200, the
    // restore would cut each later file at the wrong place.
    if (!f || f->size() != static_cast<size_t>(sizes.v[i])) {
      throw DataError(ErrorKind::IOError, files[i], Explain(Failure::FileChangedWhilePacked));
    }
    for (size_t left = f->size(); left > 0;) {
      const size_t n = std::min(left, buf.size());
      f->Read(buf.data(), n);
      z.Add(buf.data(), n);
      left -= n;
    }
  }
  // The stream is complete in memory by now, so a failure while reading leaves an earlier backup
  // at target untouched.
  WriteBytesAtomic(target, z.Finish());
}

SizeTable Unpack(const fs::path& program_folder, const fs::path& backup) {
  Inflater z(backup);
  std::array<std::string, kBackupFileCount> data;
  z.ReadExactly(kSizeTableBytes, data[0]);
  const SizeTable sizes = SizeTable::FromBytes(data[0]);
  CheckSizeTable(sizes, backup);
  for (int i = 1; i < kBackupFileCount; ++i) {
    z.ReadExactly(static_cast<size_t>(sizes.v[i]), data[i]);
  }
  z.ExpectEnd();

  std::error_code ec;
  fs::create_directories(program_folder, ec);
  if (ec)
    throw DataError(ErrorKind::IOError, program_folder,
                    Explain(Failure::CannotCreateFolder, SystemFailureText(ec)));
  StagingGuard staging{MakeStagingFolder(program_folder)};
  for (int i = 0; i < kBackupFileCount; ++i) {
    WriteBytesAtomic(staging.path / kBackupFiles[i], data[i]);
    // Swapping with an empty string frees the memory at once, which clear() need not do; a single
    // file may take up to 255 000 000 bytes.
    std::string().swap(data[i]);
  }
  CheckUnpackedProgram(staging.path, backup);
  // Declared after the staging guard, so it is destroyed first and the folder it takes files from
  // outlives it.
  FileCommit commit(CommitJournal(program_folder.parent_path()));
  for (const char* name : kBackupFiles) commit.Adopt(staging.path / name, program_folder / name);
  commit.Commit();
  return sizes;
}

}  // namespace tabloria
