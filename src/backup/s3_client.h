// TAWS3Client: the program's small client for one bucket of an S3 object store, over libcurl
// with its AWS Signature V4 signing. Every operation returns a plain success value, logs its
// request and failures with Log("TAWS3Client", operation, ...) and never throws; only the
// download also tells the user (through the prompter, when one is set).
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "backup/cloud_settings.h"

namespace tabloria {

class Prompter;

using S3Time = std::chrono::sys_seconds;
// What GetFileDate answers for a key that has no object: 1900-01-01 00:00:00.
inline constexpr S3Time kNoFileDate{std::chrono::sys_days{std::chrono::year{1900} / 1 / 1}};

// Status line of the last reply that was asked for it.
struct S3Status {
  long code = 0;     // 0: no reply arrived
  std::string text;  // the reason phrase, or the transport's error
};

// Where a request goes and how it is signed.
struct S3Connection {
  std::string endpoint;  // empty: https://BUCKET.s3.REGION.amazonaws.com; else path-style
  std::string region = kDefaultRegion;
  std::string access_key_id;
  std::string secret_access_key;
  long connect_timeout = 10;
  long transfer_timeout = 600;
  long stall_timeout = 30;  // seconds a transfer may stay below kLowSpeedBytesPerSecond

  static S3Connection From(const CloudSettings& s);
};

// A transfer slower than this for stall_timeout seconds is given up.
inline constexpr long kLowSpeedBytesPerSecond = 1024;

// Largest object a download accepts; bigger replies are cut off and refused.
inline constexpr size_t kMaxDownloadBytes = size_t{1} << 30;

class TAWS3Client {
 public:
  TAWS3Client(S3Connection connection, std::string bucket);
  virtual ~TAWS3Client();
  TAWS3Client(const TAWS3Client&) = delete;
  TAWS3Client& operator=(const TAWS3Client&) = delete;

  // Where the download shows "Hata:" messages; not owned, may be null.
  void SetPrompter(Prompter* prompter) { prompter_ = prompter; }

  // Puts the local file under key with the canned ACL private. False when the file is missing
  // or the store refused it. Leaves LastStatus() as it was.
  bool UploadFile(const std::filesystem::path& source, const std::string& key);

  // Gets key into the local file (replaced only when the whole object arrived with status 200).
  bool DownloadFile(const std::string& key, const std::filesystem::path& destination);

  // Gets a small object into memory; false (and nothing in out) when it is missing or larger than
  // max_bytes. Logs like DownloadFile but shows nothing.
  bool DownloadBytes(const std::string& key, std::string& out, size_t max_bytes);

  // True when the store reported the object deleted (S3 answers 204, also for a missing key).
  bool RemoteDeleteFile(const std::string& key);

  // True when at least one key begins with folder (with "/") + name.
  bool RemoteFileExists(const std::string& folder, const std::string& name);

  // Keys under folder, first page of the listing, in the store's order; with last_modified each
  // line is key + "/Parsed date/time: " + "yyyy-mm-dd hh:nn:ss" (local time). False when no object
  // list came back.
  bool ListFiles(const std::string& folder, std::vector<std::string>* list, bool last_modified);

  // Last-modified time of the first key that begins with prefix, or kNoFileDate.
  S3Time GetFileDate(const std::string& prefix);

  // True when the object is more than 180 seconds newer than the local file's last write.
  bool RemoteCheckFileDate(const std::string& remote_name, const std::filesystem::path& local_file);

  const S3Status& LastStatus() const { return status_; }
  // Whether the last request got any reply from the store (false: refused connection, silence,
  // a stalled transfer, no settings).
  bool LastAnswered() const { return answered_; }
  // Why the last request failed ("" when it succeeded): the transport's error or the HTTP status.
  const std::string& LastError() const { return last_error_; }
  const std::string& Bucket() const { return bucket_; }
  // Whether the settings name a bucket at all; without one no request is ever sent.
  bool Configured() const { return !bucket_.empty(); }

  // Folder with exactly one "/" at its end (an empty folder stays empty when allow_empty).
  static std::string WithSlash(const std::string& folder, bool allow_empty = false);
  // A key as it goes into the URL path: RFC 3986 escapes of every byte but A-Z a-z 0-9 - . _ ~ /.
  static std::string EncodePath(const std::string& key);
  // A query value: as EncodePath, and "/" escaped too.
  static std::string EncodeQuery(const std::string& value);
  // Local "yyyy-mm-dd hh:nn:ss" of a time.
  static std::string FormatLocal(S3Time t);
  // An XML Schema date-time ("2024-03-07T10:00:00.000Z", offsets allowed); false when malformed.
  static bool ParseIsoTime(const std::string& text, S3Time& out);
  // The keys and LastModified texts of a ListBucketResult reply body, appended to objects; false
  // (objects unchanged) when the body is not such a document.
  static bool ParseListing(std::string_view xml,
                           std::vector<std::pair<std::string, std::string>>& objects);

 protected:
  struct Reply;
  struct Body;
  Reply Send(const std::string& method, const std::string& key, const std::string& query,
             const std::string* upload, Body& body);
  void StatusCheck(const char* op);
  // Keeps the reply's status, logs a transport failure or a status other than 200; false when
  // no reply arrived.
  bool Settle(const char* op, const Reply& r);
  bool ListPrefix(const char* op, const std::string& prefix,
                  std::vector<std::pair<std::string, std::string>>& objects, bool check_status);

 private:
  Reply Transfer(const std::string& method, const std::string& key, const std::string& query,
                 const std::string* upload, Body& body);
  std::string Url(const std::string& key, const std::string& query) const;
  void Warn(const std::string& text);

  S3Connection conn_;
  std::string bucket_;
  S3Status status_;
  bool answered_ = false;
  std::string last_error_;
  Prompter* prompter_ = nullptr;
};

}  // namespace tabloria
