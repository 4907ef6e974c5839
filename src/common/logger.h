// The program log: Log() formats one line on the calling thread and queues it; a sender thread
// hands it to one writer thread per log file, which appends it as UTF-16LE with write-through and
// starts a new file when the current one reaches its size limit. The logger's own failures go to
// small error files and never reach the caller.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "common/blocking_queue.h"

namespace tabloria {

inline constexpr uint64_t kLogFileMaxBytes = 200ull * 1024 * 1024;

// One line on its way to a file; owned by whichever thread holds it.
struct TMyLogRecord {
  std::string LogFileType;            // key of the writer: the software name
  std::filesystem::path LogFileName;  // full path of the log file
  std::u16string LogLine;             // the line with its CR LF
};

// What the threads pass each other: write a record (1976) or stop (1975).
struct LogMessage {
  static constexpr int kWrite = 1976;
  static constexpr int kStop = 1975;
  int code = kWrite;
  std::unique_ptr<TMyLogRecord> record;
};

struct LoggerSettings {
  std::string software_name;     // SoftwareNameOf(executable)
  std::string software_version;  // "1.0.3.12"
  std::filesystem::path log_folder;
  std::filesystem::path data_root;  // where the sender's error file goes
  uint64_t max_file_bytes = kLogFileMaxBytes;
};

// The executable's file name with every ".exe" removed (case-sensitive).
std::string SoftwareNameOf(const std::filesystem::path& executable);

// Folder of the log files: the executable's folder when a file can be created in it and it is not
// a system program folder (an installed program); else the user's data folder + "Tabloria",
// created when missing; else home.
std::filesystem::path LogFolderFor(const std::filesystem::path& executable,
                                   const std::filesystem::path& home);

// Local time as the log line carries it.
struct LogTime {
  int year, month, day, hour, minute, second, millisecond;
  static LogTime Now();
};

// "name Vversion;THREADID;dd.mm.yyyy hh:nn:ss.zzz;source;text;" without the line end; CR and LF
// in text become spaces, source is kept as it is.
std::string FormatLogLine(std::string_view name, std::string_view version, uint32_t thread_id,
                          const LogTime& time, std::string_view source, std::string_view text);

// UTF-8 to UTF-16 code units.
std::u16string Utf8ToUtf16(std::string_view text);

// Name of a log file retired at time t: "yymmdd_hhnnss_" + file name.
std::string RotatedLogName(const LogTime& t, const std::string& file_name);

// Appends one line (bytes as given, CR LF added) to a text file, creating it; errors are ignored.
void AppendLineToTextFile(const std::filesystem::path& file, std::string_view line);

// The one process-wide logger. Destroying it stops the sender and the writers after every line
// queued before has been written.
class TMyLogManager {
 public:
  explicit TMyLogManager(LoggerSettings settings);
  ~TMyLogManager();
  TMyLogManager(const TMyLogManager&) = delete;
  TMyLogManager& operator=(const TMyLogManager&) = delete;

  // Builds the line for source and text and queues it; never blocks on the file.
  void WriteToLogFile(std::string_view source, std::string_view text);

  std::filesystem::path LogFile() const;
  std::filesystem::path FallbackFile() const;
  const LoggerSettings& settings() const { return settings_; }

 private:
  LoggerSettings settings_;
  BlockingQueue<LogMessage> queue_;
  std::thread sender_;
};

// Creates the logger, installs it as the Log sink and writes the start block.
void StartLogger(LoggerSettings settings);
// Writes the stop block, removes the sink and destroys the logger; later lines are dropped.
void StopLogger();

}  // namespace tabloria
