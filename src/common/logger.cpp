/*
 * A line passes through two queues: WriteToLogFile fills the manager's, RunSender moves records on
 * to a LogWriter chosen by file type, and that writer's thread puts them on disk. Shutdown uses
 * the same route: kStop is queued behind the pending lines, so they are written before the threads
 * are joined. Trouble on the way goes to side files through AppendLineToTextFile, which does not
 * throw. StartLogger and StopLogger tie the manager's lifetime to the Log sink.
 */
#include "common/logger.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>

#include "common/log.h"
#include "common/platform_folders.h"
#include "common/platform_log.h"
#include "common/platform_time.h"

namespace fs = std::filesystem;

namespace tabloria {
namespace {

// Probes by creating (and removing) a file: permission bits alone do not tell, for example on a
// read-only mount or a network share.
bool CanCreateFileIn(const fs::path& folder) {
  const fs::path probe = folder / ".tabloria-write-test";
  std::ofstream out(probe, std::ios::binary | std::ios::trunc);
  const bool writable = static_cast<bool>(out);
  // Closed before the removal, since Windows normally refuses to delete a file that is still open.
  out.close();
  std::error_code ec;
  fs::remove(probe, ec);
  return writable;
}

std::string TwoDigits(int v) {
  char b[8];
  // The remainder shortens a year to two digits: 2024 gives 24.
  std::snprintf(b, sizeof b, "%02d", v % 100);
  return b;
}

// The platform's short date and time, for the error files.
std::string ShortDateTime(const LogTime& t) {
  char b[32];
  std::snprintf(b, sizeof b, "%02d.%02d.%04d %02d:%02d:%02d", t.day, t.month, t.year, t.hour,
                t.minute, t.second);
  return b;
}

std::string ErrorLine(std::string_view source, const fs::path& file, std::string_view error) {
  return "DateTime:" + ShortDateTime(LogTime::Now()) + "; Source:" + std::string(source) +
         "; FileName:" + file.string() + "; Error:" + std::string(error) + ";";
}

// Shifts fix the byte order whatever the machine uses: U+0131 becomes 31 01.
std::string LittleEndianBytes(const std::u16string& units) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

std::string FoldCase(std::string_view key) {
  std::string k(key);
  for (char& c : k) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return k;
}

// One thread per log file: the only owner of the file's handle.
class LogWriter {
 public:
  LogWriter(fs::path file, uint64_t max_bytes)
      : file_(std::move(file)),
        error_file_(file_.parent_path() / "ErrorLogWriter.txt"),
        max_bytes_(max_bytes),
        thread_([this] { Run(); }) {}
  // Run ends only on kStop, so one must have been posted before this join. After Join the thread
  // is no longer joinable and nothing happens here.
  ~LogWriter() {
    if (thread_.joinable()) thread_.join();
  }

  void Post(LogMessage m) { queue_.Push(std::move(m)); }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  // On failure handle_ stays null and Write tries again with the next bytes.
  void OpenFile() {
    int error = 0;
    handle_ = platform::AppendFile::Open(file_, error);
    if (!handle_) {
      AppendLineToTextFile(error_file_,
                           ErrorLine("CreateLogFileHandle", file_, std::to_string(error)));
    }
  }

  // Retires the full file under a dated name and starts a new one under the log file's name.
  void Rotate() {
    // The handle is released first, because an open file may resist renaming on Windows.
    handle_.reset();
    const std::string name = file_.filename().string();
    const LogTime now = LogTime::Now();
    fs::path target = file_.parent_path() / RotatedLogName(now, name);
    // Two retirements within one second must not overwrite each other.
    for (int i = 2; fs::exists(target); ++i) {
      // A second retirement in the same second gets a name like 240305_140709_2_app.txt.
      target = file_.parent_path() / (RotatedLogName(now, std::to_string(i) + "_" + name));
    }
    std::error_code ec;
    fs::rename(file_, target, ec);
    if (ec) AppendLineToTextFile(error_file_, ErrorLine("RenameFile", file_, ec.message()));
    // Also runs after a failed rename; logging then goes on in the old file.
    OpenFile();
  }

  // Lines that arrived together go out in one write: each write reaches the disk before it
  // returns, and a block of lines would otherwise wait for the disk once a line. A file still
  // ends with the line that takes it to its size limit.
  void Run() {
    OpenFile();
    for (bool stop = false; !stop;) {
      std::string bytes;
      uint64_t size = handle_ ? handle_->Size() : 0;
      for (LogMessage& m : queue_.PopAll()) {
        if (m.code == LogMessage::kStop) {
          stop = true;
          // Lines taken before the stop are still in bytes and go out in the write after the loop.
          break;
        }
        if (m.code != LogMessage::kWrite || !m.record) continue;
        bytes += LittleEndianBytes(m.record->LogLine);
        // With a limit of 100, a size of 90 and a line of 12 bytes, 102 reaches the limit: the
        // line is written to this file and the next one starts a new file.
        if (size + bytes.size() >= max_bytes_) {
          Write(bytes);
          bytes.clear();
          // Asks the file for its real size, because the write may have failed and left it below
          // the limit.
          if (handle_ && handle_->Size() >= max_bytes_) Rotate();
          size = handle_ ? handle_->Size() : 0;
        }
      }
      Write(bytes);
    }
    // Closes the file on this thread, so it is released by the time Join returns.
    handle_.reset();
  }

  void Write(const std::string& bytes) {
    // Keeps a batch without lines from retrying the open and logging an error.
    if (bytes.empty()) return;
    if (!handle_) OpenFile();
    int error = 0;
    if (!handle_ || !handle_->Write(bytes, error)) {
      AppendLineToTextFile(error_file_, ErrorLine("FileWrite", file_, std::to_string(error)));
    }
  }

  fs::path file_;
  fs::path error_file_;
  uint64_t max_bytes_;
  std::unique_ptr<platform::AppendFile> handle_;
  BlockingQueue<LogMessage> queue_;
  std::thread thread_;  // last: starts after everything it uses exists
};

// Runs on the manager's sender thread. The first record of a type creates its writer and fixes the
// file path; later records of that type go to the same writer.
void RunSender(BlockingQueue<LogMessage>& queue, const LoggerSettings& settings) {
  std::map<std::string, std::unique_ptr<LogWriter>> writers;  // key folded to lower case
  LogWriter* last = nullptr;
  while (true) {
    try {
      LogMessage m = queue.Pop();
      if (m.code == LogMessage::kStop) {
        // The writer used last is told to stop at once and can drain its queue while the others
        // are being stopped; the loop at the end skips it so that it gets one stop only.
        if (last) last->Post(LogMessage{LogMessage::kStop, nullptr});
        break;
      }
      if (m.code != LogMessage::kWrite || !m.record) continue;
      std::unique_ptr<LogWriter>& w = writers[FoldCase(m.record->LogFileType)];
      if (!w) w = std::make_unique<LogWriter>(m.record->LogFileName, settings.max_file_bytes);
      last = w.get();
      w->Post(std::move(m));
    } catch (const std::exception& e) {
      AppendLineToTextFile(settings.data_root / "LogSenderError.txt",
                           ErrorLine("DoWork", settings.log_folder, e.what()));
      // The pause keeps a failure that repeats from spinning and flooding the error file.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  for (auto& [key, w] : writers) {
    if (w.get() != last) w->Post(LogMessage{LogMessage::kStop, nullptr});
    w->Join();
  }
}

std::mutex& ManagerMutex() {
  static std::mutex m;
  return m;
}
std::unique_ptr<TMyLogManager>& Manager() {
  static std::unique_ptr<TMyLogManager> manager;
  return manager;
}

void WriteBlock(const char* cls, const char* source, const char* text) {
  for (int i = 0; i < 4; ++i) Log(cls, source, text);
}

}  // namespace

std::string SoftwareNameOf(const fs::path& executable) {
  std::string name = executable.filename().string();
  // Searches from the start each time, so a ".exe" formed by an erasure is found too: a.e.exexe
  // becomes a.exe, then a.
  for (size_t pos; (pos = name.find(".exe")) != std::string::npos;) name.erase(pos, 4);
  return name;
}

fs::path LogFolderFor(const fs::path& executable, const fs::path& home) {
  const fs::path own = executable.parent_path();
  // The probe comes last because it writes to the folder; a system folder is ruled out before
  // that.
  if (!own.empty() && !platform::IsSystemProgramFolder(own) && CanCreateFileIn(own)) return own;
  if (auto user = platform::UserDataFolder()) {
    const fs::path folder = *user / "Tabloria";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!ec && CanCreateFileIn(folder)) return folder;
  }
  return home;
}

LogTime LogTime::Now() {
  // Seconds and milliseconds come from one clock reading, so they belong to the same moment.
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  const std::tm tm = platform::LocalTime(secs);
  return LogTime{tm.tm_year + 1900,
                 tm.tm_mon + 1,
                 tm.tm_mday,
                 tm.tm_hour,
                 tm.tm_min,
                 tm.tm_sec,
                 static_cast<int>(ms.count() % 1000)};
}

std::string FormatLogLine(std::string_view name, std::string_view version, uint32_t thread_id,
                          const LogTime& t, std::string_view source, std::string_view text) {
  char head[64];
  std::snprintf(head, sizeof head, "%.8X;%02d.%02d.%04d %02d:%02d:%02d.%03d;", thread_id, t.day,
                t.month, t.year, t.hour, t.minute, t.second, t.millisecond);
  std::string flat(text);
  // Keeps one event on one line of the file; a CR LF pair leaves two spaces.
  for (char& c : flat) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  std::string line;
  // The 48 covers the 33 characters of head and the 5 of the separators.
  line.reserve(name.size() + version.size() + source.size() + flat.size() + 48);
  line.append(name).append(" V").append(version).append(";").append(head);
  line.append(source).append(";").append(flat).append(";");
  return line;
}

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC4 shifted by 5 is 6, so two bytes. A
    // continuation byte or an invalid lead gives 0.
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    bool ok = len > 0 && i + len <= s.size();
    // The mask strips the length bits. For C4 B1 it leaves 4, and the loop then makes 4 * 64 +
    // 0x31 = 0x131.
    char32_t c = len == 1 ? b : (b & (0x7F >> len));
    for (int k = 1; ok && k < len; ++k) {
      const auto cont = static_cast<unsigned char>(s[i + k]);
      ok = (cont & 0xC0) == 0x80;
      c = (c << 6) | (cont & 0x3F);
    }
    if (!ok) {  // a stray byte stands for itself, as code page text would
      out += static_cast<char16_t>(b);
      // Steps over one byte only, so the bytes after a broken lead are decoded afresh.
      ++i;
      continue;
    }
    i += len;
    if (c >= 0x10000) {
      // Splits into a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

// 5 March 2024, 14:07:09 and app.txt give 240305_140709_app.txt, so names sort by time within a
// century.
std::string RotatedLogName(const LogTime& t, const std::string& file_name) {
  return TwoDigits(t.year) + TwoDigits(t.month) + TwoDigits(t.day) + "_" + TwoDigits(t.hour) +
         TwoDigits(t.minute) + TwoDigits(t.second) + "_" + file_name;
}

// Swallows exceptions because it is called from catch blocks and thread functions, where one
// escaping could end the program.
void AppendLineToTextFile(const fs::path& file, std::string_view line) {
  try {
    int error = 0;  // nowhere left to report it
    if (auto out = platform::AppendFile::Open(file, error))
      out->Write(std::string(line) + "\r\n", error);
  } catch (...) {
  }
}

// The thread uses settings_ and queue_ by reference, so sender_ must stay declared after both.
TMyLogManager::TMyLogManager(LoggerSettings settings)
    : settings_(std::move(settings)), sender_([this] { RunSender(queue_, settings_); }) {}

TMyLogManager::~TMyLogManager() {
  queue_.Push(LogMessage{LogMessage::kStop, nullptr});
  if (sender_.joinable()) sender_.join();
}

fs::path TMyLogManager::LogFile() const {
  return settings_.log_folder / (settings_.software_name + ".txt");
}

fs::path TMyLogManager::FallbackFile() const {
  return settings_.log_folder / (settings_.software_name + ".LoggerErr");
}

void TMyLogManager::WriteToLogFile(std::string_view source, std::string_view text) {
  // Declared outside the try so that the handler can still save the text when queuing fails.
  std::string line;
  try {
    line = FormatLogLine(settings_.software_name, settings_.software_version,
                         platform::CurrentThreadId(), LogTime::Now(), source, text);
    auto record = std::make_unique<TMyLogRecord>();
    record->LogFileType = settings_.software_name;
    record->LogFileName = LogFile();
    record->LogLine = Utf8ToUtf16(line + "\r\n");
    queue_.Push(LogMessage{LogMessage::kWrite, std::move(record)});
  } catch (...) {
    std::error_code ec;
    // Removing the file first means it holds only the latest line that could not be queued.
    fs::remove(FallbackFile(), ec);
    AppendLineToTextFile(FallbackFile(), line);
  }
}

void StartLogger(LoggerSettings settings) {
  {
    std::lock_guard<std::mutex> lock(ManagerMutex());
    // A second start is ignored and its settings are dropped.
    if (Manager()) return;
    Manager() = std::make_unique<TMyLogManager>(std::move(settings));
    TMyLogManager* m = Manager().get();
    // The sink holds a plain pointer to the manager, so it must be removed before the manager is
    // destroyed.
    SetLogSink([m](std::string_view cls, std::string_view source, std::string_view text) {
      std::string joined;
      joined.reserve(cls.size() + source.size() + 1);
      joined.append(cls).append(".").append(source);
      m->WriteToLogFile(joined, text);
    });
  }
  WriteBlock("++++++++++++++++++++", "+++++++Start++++++++", "++++++++++++++++++++");
}

void StopLogger() {
  std::lock_guard<std::mutex> lock(ManagerMutex());
  if (!Manager()) return;
  // The order matters: the stop block still needs the sink, the sink must go before the manager it
  // points to, and reset then waits until the queued lines are written.
  WriteBlock("--------------------", "-------Stop---------", "--------------------");
  SetLogSink({});
  Manager().reset();
}

}  // namespace tabloria
