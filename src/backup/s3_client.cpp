/*
 * Signs and sends S3 requests through libcurl and turns the replies into files, strings, listings
 * and dates. The store operations run inside Guarded and go through Send, which lets Transfer do
 * the HTTP exchange and then records in answered_ and last_error_ how it ended. Settle also copies
 * the reply into status_ for downloads, deletes and ListFiles; uploads, RemoteFileExists and
 * GetFileDate leave status_ as it was. The next request overwrites these shared members, so a
 * caller reads them before asking again.
 */
#include "backup/s3_client.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <pugixml.hpp>
#include <system_error>

#include "backup/prompter.h"
#include "common/curl_library.h"
#include "common/log.h"
#include "common/platform.h"
#include "common/platform_time.h"

namespace tabloria {
namespace fs = std::filesystem;

namespace {

constexpr const char* kClass = "TAWS3Client";
// Error replies and listings are read into memory; anything longer is not a reply we want.
constexpr size_t kMaxErrorBody = 64 * 1024;
constexpr size_t kMaxListingBytes = 16u << 20;

// Runs once per process however many clients are made; a failure is logged and does not stop the
// constructor.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (sodium_init() < 0) Log(kClass, "Init", "libsodium could not be initialised");
  });
}

// Writes the high half of each byte first, in lower case, so 0x0f becomes "0f". The S3 signature
// expects the payload hash in this form.
std::string Sha256Hex(std::string_view data) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(data.data()), data.size());
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char b : digest) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

// Works byte by byte on UTF-8: a blank becomes "%20" and "ş" becomes "%C5%9F". The upper-case
// digits follow the signature's canonical form. Paths keep their slashes as separators, query
// values do not.
std::string Encode(const std::string& text, bool keep_slash) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~' || (keep_slash && c == '/');
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Keys are ours to shape: a "." or ".." segment or a control character would let a typed code
// reach beyond its folder once some proxy normalises the path, so such keys are refused.
bool ValidKey(const std::string& key, bool allow_empty) {
  if (key.empty()) return allow_empty;
  // S3 allows keys of at most 1024 bytes; size() counts bytes, so a Turkish letter may count
  // twice.
  if (key.size() > 1024) return false;
  for (unsigned char c : key) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  size_t start = 0;
  // The "<=" lets the empty segment after a trailing slash be looked at before the loop ends. Only
  // whole segments are refused: "a/../b" fails, "a..b" passes.
  while (start <= key.size()) {
    size_t end = key.find('/', start);
    if (end == std::string::npos) end = key.size();
    const std::string_view seg(key.data() + start, end - start);
    if (seg == "." || seg == "..") return false;
    start = end + 1;
  }
  return true;
}

// The name goes into the host name or the path in Url, so characters with a meaning there, such as
// a slash, a colon or "@", are refused.
bool ValidBucket(const std::string& bucket) {
  if (bucket.empty() || bucket.size() > 63) return false;
  for (char c : bucket) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '.' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Runs one operation so that nothing escapes to the caller: an exception is logged under the
// operation's name (and its text handed back through what, when asked) and gives fallback.
template <class T, class F>
T Guarded(const char* op, T fallback, F&& fn, std::string* what = nullptr) {
  try {
    return fn();
  } catch (const std::exception& e) {
    Log(kClass, op, e.what());
    if (what != nullptr) *what = e.what();
  } catch (...) {
    Log(kClass, op, "unknown error");
  }
  return fallback;
}

std::string Fmt(const char* a, const std::string& x, const char* b, const std::string& y) {
  return std::string(a) + x + b + y + ";";
}

}  // namespace

// Where a reply's body goes: a file, a string, or nowhere; error replies go to error_text.
struct TAWS3Client::Body {
  // With both file and text null, the body of a successful reply is counted and dropped, as the
  // upload and the delete want.
  std::ofstream* file = nullptr;
  std::string* text = nullptr;
  size_t limit = kMaxListingBytes;
  size_t written = 0;
  // These two flags tell Transfer which of our own callbacks' reasons stopped curl, since curl
  // reports the same write error for both.
  bool too_big = false;
  bool write_failed = false;
  std::string error_text;
};

// transport_ok means that a whole reply arrived, whatever its HTTP code: a 404 has transport_ok
// true and Success() false. DownloadFile fills this struct by position, so the order of the fields
// matters.
struct TAWS3Client::Reply {
  bool transport_ok = false;
  std::string transport_error;
  long code = 0;
  std::string reason;

  bool Success() const { return transport_ok && code >= 200 && code < 300; }
};

S3Connection S3Connection::From(const CloudSettings& s) {
  S3Connection c;
  c.endpoint = s.endpoint;
  // The region is part of the signature and of the default host name, so it must not stay empty.
  c.region = s.region.empty() ? kDefaultRegion : s.region;
  c.access_key_id = s.access_key_id;
  c.secret_access_key = s.secret_access_key;
  c.connect_timeout = s.connect_timeout;
  c.transfer_timeout = s.transfer_timeout;
  c.stall_timeout = s.stall_timeout;
  return c;
}

TAWS3Client::TAWS3Client(S3Connection connection, std::string bucket)
    : conn_(std::move(connection)), bucket_(std::move(bucket)) {
  GlobalInit();
}

TAWS3Client::~TAWS3Client() {
  // The secret should not outlive the client in freed memory.
  sodium_memzero(conn_.secret_access_key.data(), conn_.secret_access_key.size());
}

// The closing slash keeps the prefix for folder "12" from also matching "123/...". An empty folder
// with allow_empty stays empty and so matches the whole bucket.
std::string TAWS3Client::WithSlash(const std::string& folder, bool allow_empty) {
  if (folder.empty() && allow_empty) return folder;
  if (!folder.empty() && folder.back() == '/') return folder;
  return folder + "/";
}

std::string TAWS3Client::EncodePath(const std::string& key) {
  return Encode(key, true);
}

std::string TAWS3Client::EncodeQuery(const std::string& value) {
  return Encode(value, false);
}

// Uses the machine's local time. The zero-padded fields, largest unit first, make the texts sort
// in date order, which the backup list relies on.
std::string TAWS3Client::FormatLocal(S3Time t) {
  const std::time_t tt = static_cast<std::time_t>(t.time_since_epoch().count());
  const std::tm tm = platform::LocalTime(tt);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

namespace {

// Digits where the pattern has 'd', the pattern's own character elsewhere. sscanf alone would
// take "1:1" or "-1" for a two-digit field.
bool HasShape(std::string_view text, std::string_view pattern) {
  // Text longer than the pattern passes, so the caller has to check what follows.
  if (text.size() < pattern.size()) return false;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

}  // namespace

// Accepts a date and time with an optional fraction and an optional "Z" or "+hh:mm" offset, and
// writes out only on success. "2024-03-01T02:30:00+03:00" has an offset of 10800 seconds, which is
// subtracted to give 2024-02-29 23:30:00 UTC.
bool TAWS3Client::ParseIsoTime(const std::string& text, S3Time& out) {
  if (!HasShape(text, "dddd-dd-ddTdd:dd:dd")) return false;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  int used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) !=
      6) {
    return false;
  }
  size_t pos = static_cast<size_t>(used);
  // The fraction is skipped, not rounded: the result has whole seconds.
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
  }
  long offset = 0;
  // Text that ends here names no zone and is taken as UTC.
  if (pos < text.size()) {
    const char z = text[pos];
    // "Z" must be the last character; the offset stays 0, so the branch has nothing to do.
    if (z == 'Z' && pos + 1 == text.size()) {
    } else if ((z == '+' || z == '-') && text.size() - pos == 6 &&
               HasShape(std::string_view(text).substr(pos + 1), "dd:dd")) {
      int oh = 0, om = 0;
      if (std::sscanf(text.c_str() + pos + 1, "%2d:%2d", &oh, &om) != 2) return false;
      offset = (oh * 3600L + om * 60L) * (z == '+' ? 1 : -1);
    } else {
      return false;
    }
  }
  using namespace std::chrono;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)},
                           day{static_cast<unsigned>(d)}};
  // ok() refuses dates such as 30 February. Second 60 is let through for leap seconds and rolls
  // over into the next minute.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 60) return false;
  out = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s} - seconds{offset};
  return true;
}

// Without an endpoint the bucket is part of the Amazon host name; with one, it is the first
// segment of the path, the form that S3-compatible servers commonly accept. An empty key addresses
// the bucket itself, which is how a listing is asked for.
std::string TAWS3Client::Url(const std::string& key, const std::string& query) const {
  std::string url;
  if (conn_.endpoint.empty()) {
    url = "https://" + bucket_ + ".s3." + conn_.region + ".amazonaws.com/" + EncodePath(key);
  } else {
    std::string base = conn_.endpoint;
    // An endpoint written without a scheme gets https; plain http has to be spelled out in the
    // settings.
    if (base.find("://") == std::string::npos) base = "https://" + base;
    while (!base.empty() && base.back() == '/') base.pop_back();
    url = base + "/" + EncodePath(bucket_);
    if (!key.empty()) url += "/" + EncodePath(key);
  }
  if (!query.empty()) url += "?" + query;
  return url;
}

// Without a prompter the text is dropped, so callers must also report failure through their
// result.
void TAWS3Client::Warn(const std::string& text) {
  if (prompter_ != nullptr) prompter_->warn(text);
}

namespace {

// What the user should check when the store could not be reached, by curl's kind of failure.
std::string TransportFailureText(CURLcode rc) {
  switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "sunucunun adı bulunamadı; İnternet bağlantısını ve sunucu adresini denetleyin";
    case CURLE_COULDNT_CONNECT:
      return "sunucuya bağlanılamadı; İnternet bağlantısını ve sunucu adresini denetleyin";
    case CURLE_OPERATION_TIMEDOUT:
      return "sunucu zamanında yanıt vermedi";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CACERT_BADFILE:
      return "sunucunun güvenli bağlantısı doğrulanamadı";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return "bağlantı yarıda kesildi";
    case CURLE_ABORTED_BY_CALLBACK:
      return "işlem durduruldu";
    // The number keeps kinds of failure without a text of their own distinguishable in the user's
    // message.
    default:
      return "sunucuyla bağlantı kurulamadı (curl hatası " + std::to_string(rc) + ")";
  }
}

// One instance serves all the curl callbacks of a transfer. It lives on Transfer's stack, so the
// pointers given to curl hold only until Transfer returns.
struct CallbackState {
  CURL* curl = nullptr;
  void* body = nullptr;  // TAWS3Client::Body, opaque here
  std::string* reason = nullptr;
  const std::string* upload = nullptr;
  size_t upload_pos = 0;
};

}  // namespace

TAWS3Client::Reply TAWS3Client::Send(const std::string& method, const std::string& key,
                                     const std::string& query, const std::string* upload,
                                     Body& body) {
  Reply r = Transfer(method, key, query, upload, body);
  // A refusal such as HTTP 403 still counts as answered: the store was reached. Only a transfer
  // without a complete reply clears the flag, and the settings checks at the top of Transfer end
  // that way too.
  answered_ = r.transport_ok;
  if (!r.transport_ok) {
    last_error_ = r.transport_error;
  } else if (!r.Success()) {
    last_error_ = "sunucu isteği geri çevirdi: HTTP " + std::to_string(r.code) +
                  (r.reason.empty() ? "" : " " + r.reason);
  } else {
    last_error_.clear();
  }
  return r;
}

TAWS3Client::Reply TAWS3Client::Transfer(const std::string& method, const std::string& key,
                                         const std::string& query, const std::string* upload,
                                         Body& body) {
  Reply reply;
  if (!ValidBucket(bucket_)) {
    reply.transport_error = "nesne deposu ayarlarında geçerli bir kova (bucket) adı yok";
    return reply;
  }
  // Only a GET with a query, the listing, may go without a key, so an empty key can never aim a
  // PUT or DELETE at the bucket itself.
  if (!ValidKey(key, method == "GET" && !query.empty())) {
    reply.transport_error = "geçersiz nesne adı; istek gönderilmedi";
    return reply;
  }
  if (conn_.access_key_id.empty() || conn_.secret_access_key.empty()) {
    reply.transport_error = "nesne deposu ayarlarında erişim anahtarları yok";
    return reply;
  }
  CURL* curl = Curl().curl_easy_init();
  if (curl == nullptr) {
    reply.transport_error = "bağlantı başlatılamadı";
    return reply;
  }
  CallbackState st;
  st.curl = curl;
  st.body = &body;
  st.reason = &reply.reason;
  st.upload = upload;

  const std::string url = Url(key, query);
  // curl reads this as the two provider names, the region and the service. A region that differs
  // from the bucket's makes the store refuse the signature.
  const std::string sigv4 = "aws:amz:" + conn_.region + ":s3";
  curl_slist* headers = nullptr;
  // The hash covers the whole body and is sent ahead of it, so the upload must be complete in
  // memory by now. A request without a body carries the hash of zero bytes.
  const std::string payload_hash = Sha256Hex(upload != nullptr ? *upload : std::string_view());
  headers = Curl().curl_slist_append(headers, ("x-amz-content-sha256: " + payload_hash).c_str());
  if (method == "PUT") headers = Curl().curl_slist_append(headers, "x-amz-acl: private");
  char errbuf[CURL_ERROR_SIZE] = {0};

  Curl().curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  Curl().curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect comes back as a 3xx reply, which Success() counts as a refusal. The signature
  // covers the host, so it would not fit another one.
  Curl().curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  Curl().curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  // Keeps curl from using signals for its timeouts, which a program with several threads needs.
  Curl().curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  Curl().curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 makes curl check that the certificate was issued for the host being called.
  Curl().curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  Curl().curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, conn_.connect_timeout);
  Curl().curl_easy_setopt(curl, CURLOPT_TIMEOUT, conn_.transfer_timeout);
  // A server that drips a few bytes a second must not hold the caller until transfer_timeout.
  Curl().curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytesPerSecond);
  Curl().curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, conn_.stall_timeout);
  Curl().curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  Curl().curl_easy_setopt(curl, CURLOPT_AWS_SIGV4, sigv4.c_str());
  // With AWS_SIGV4 set, these two options supply the key id and the signing secret; the secret
  // itself is not sent.
  Curl().curl_easy_setopt(curl, CURLOPT_USERNAME, conn_.access_key_id.c_str());
  Curl().curl_easy_setopt(curl, CURLOPT_PASSWORD, conn_.secret_access_key.c_str());
  // curl keeps only a pointer to this list, so it is freed after the transfer has run.
  Curl().curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  Curl().curl_easy_setopt(curl, CURLOPT_HEADERDATA, &st);
  Curl().curl_easy_setopt(
      curl, CURLOPT_HEADERFUNCTION, +[](char* data, size_t size, size_t n, void* user) -> size_t {
        auto* s = static_cast<CallbackState*>(user);
        const std::string_view line(data, size * n);
        // A status line opens every response, so after an interim reply such as "100 Continue" the
        // final one overwrites the reason.
        if (line.rfind("HTTP/", 0) == 0) {
          // "HTTP/1.1 404 Not Found": everything after the code is the reason phrase.
          std::string_view rest = line;
          size_t sp = rest.find(' ');
          // In "HTTP/1.1 404 Not Found" the blanks are at 8 and 12, so the reason starts at 13.
          // Without a second blank it stays empty.
          sp = sp == std::string_view::npos ? sp : rest.find(' ', sp + 1);
          std::string reason;
          if (sp != std::string_view::npos) reason = std::string(rest.substr(sp + 1));
          while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) {
            reason.pop_back();
          }
          *s->reason = reason;
        }
        return size * n;
      });
  Curl().curl_easy_setopt(curl, CURLOPT_WRITEDATA, &st);
  Curl().curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* user) -> size_t {
        auto* s = static_cast<CallbackState*>(user);
        auto* b = static_cast<Body*>(s->body);
        const size_t len = size * n;
        long code = 0;
        // The status line arrives before the body, so the code is already known and decides
        // whether these bytes are content or an error text. An error page therefore never lands in
        // the destination file.
        Curl().curl_easy_getinfo(s->curl, CURLINFO_RESPONSE_CODE, &code);
        if (code < 200 || code >= 300) {
          // With 65000 bytes held, 536 more fit into the 65536; once the text is full, room is 0.
          const size_t room = kMaxErrorBody - std::min(kMaxErrorBody, b->error_text.size());
          b->error_text.append(data, std::min(room, len));
          // Reports the whole block as taken even when part of it was dropped, because a smaller
          // count would make curl abort and the HTTP code would be lost behind a transport error.
          return len;
        }
        // Tested before anything is stored: with a limit of 100 and 90 bytes written, a block of
        // 20 is refused whole.
        if (b->written + len > b->limit) {
          b->too_big = true;
          return 0;  // aborts the transfer
        }
        b->written += len;
        if (b->file != nullptr) {
          b->file->write(data, static_cast<std::streamsize>(len));
          if (!*b->file) {
            b->write_failed = true;
            return 0;
          }
        } else if (b->text != nullptr) {
          b->text->append(data, len);
        }
        return len;
      });

  if (method == "PUT") {
    Curl().curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Announcing the size lets curl send a Content-Length; S3 does not take an ordinary chunked
    // upload.
    Curl().curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE,
                            static_cast<curl_off_t>(upload != nullptr ? upload->size() : 0));
    Curl().curl_easy_setopt(curl, CURLOPT_READDATA, &st);
    Curl().curl_easy_setopt(
        curl, CURLOPT_READFUNCTION, +[](char* buf, size_t size, size_t n, void* user) -> size_t {
          auto* s = static_cast<CallbackState*>(user);
          if (s->upload == nullptr) return 0;
          // Hands out the upload piece by piece. For 100000 bytes and a buffer of 65536 the calls
          // return 65536, then 34464, then 0, which tells curl that the body is complete.
          const size_t left = s->upload->size() - s->upload_pos;
          const size_t take = std::min(left, size * n);
          std::memcpy(buf, s->upload->data() + s->upload_pos, take);
          s->upload_pos += take;
          return take;
        });
  } else if (method == "DELETE") {
    Curl().curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
  }

  const CURLcode rc = Curl().curl_easy_perform(curl);
  // Read even when the transfer failed, so a download cut off halfway can show code 200.
  // transport_ok has to be tested before the code.
  Curl().curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.code);
  // Our own two reasons for stopping are tested before curl's code, which would only say that
  // writing failed.
  if (rc == CURLE_OK) {
    reply.transport_ok = true;
  } else if (body.too_big) {
    reply.transport_error = "yanıt " + std::to_string(body.limit) + " bayttan büyük";
  } else if (body.write_failed) {
    reply.transport_error = "yerel dosya yazılamadı";
  } else {
    // The user reads what to check; curl's own words go to the log.
    Log(kClass, method.c_str(), errbuf[0] != '\0' ? errbuf : Curl().curl_easy_strerror(rc));
    reply.transport_error = TransportFailureText(rc);
  }
  if (reply.transport_ok && reply.reason.empty()) {
    // HTTP/2 carries no reason phrase; the S3 error code says the same.
    pugi::xml_document doc;
    // A successful reply leaves error_text empty, so nothing is parsed and the reason stays empty.
    // A refusal may yield a code such as "NoSuchKey".
    if (doc.load_buffer(body.error_text.data(), body.error_text.size())) {
      reply.reason = doc.child("Error").child_value("Code");
    }
  }
  Curl().curl_slist_free_all(headers);
  Curl().curl_easy_cleanup(curl);
  return reply;
}

void TAWS3Client::StatusCheck(const char* op) {
  if (status_.code != 200) {
    Log(kClass, op,
        "StatusCode:" + std::to_string(status_.code) + "; StatusMessage:" + status_.text + ";");
  }
}

// True means that a reply came, not that it was a good one: a 404 is logged and still gives true.
// Callers test the code or Success() as well.
bool TAWS3Client::Settle(const char* op, const Reply& r) {
  status_ = {r.code, r.transport_ok ? r.reason : r.transport_error};
  if (!r.transport_ok) {
    Log(kClass, op, r.transport_error);
    return false;
  }
  StatusCheck(op);
  return true;
}

bool TAWS3Client::UploadFile(const fs::path& source, const std::string& key) {
  const char* op = "UploadFile";
  return Guarded(op, false, [&] {
    std::error_code ec;
    // A missing source ends here without a request, so last_error_ still describes the previous
    // one.
    if (!fs::is_regular_file(source, ec)) return false;
    std::string data;
    {
      std::ifstream in(source, std::ios::binary);
      data.resize(static_cast<size_t>(fs::file_size(source)));
      in.read(data.data(), static_cast<std::streamsize>(data.size()));
      // A file that shrank after its size was taken gives a short read, which sets the stream's
      // fail bit; the exception stops a padded copy from being uploaded.
      if (!in) throw std::runtime_error(source.string() + ": dosya okunamadı");
    }
    Log(kClass, op, Fmt("UploadObject FsBucket:", bucket_, "; sDestinationFilePathAndName:", key));
    Body body;
    const Reply r = Send("PUT", key, "", &data, body);
    if (!r.transport_ok) {
      Log(kClass, op, r.transport_error);
    } else if (!r.Success()) {
      // The put keeps the last status as it was, but a refusal is still worth a line.
      Log(kClass, op, "StatusCode:" + std::to_string(r.code) + "; StatusMessage:" + r.reason + ";");
    }
    return r.Success();
  });
}

bool TAWS3Client::DownloadFile(const std::string& key, const fs::path& destination) {
  const char* op = "DownloadFile";
  // The download is written beside its destination under a ".part" name, so the final rename stays
  // within one folder and a failed transfer leaves an existing destination untouched.
  fs::path partial = destination;
  partial += ".part";
  std::string failure;
  const bool ok = Guarded(
      op, false,
      [&] {
        Log(kClass, op, Fmt("GetObject FsBucket:", bucket_, "; sSourceFilePathAndName:", key));
        // Declared outside the block so that it outlives the stream. The block closes the file
        // before the rename, which Windows would refuse on an open file.
        Reply r;
        {
          std::ofstream out(partial, std::ios::binary | std::ios::trunc);
          if (!out) throw std::runtime_error(partial.string() + ": dosya oluşturulamadı");
          // A program's package holds students' personal data: its owner's alone before the
          // first byte arrives.
          platform::SetAccessBeside(partial, destination, platform::FileAccess::OwnerOnly);
          Body body;
          body.file = &out;
          body.limit = kMaxDownloadBytes;
          r = Send("GET", key, "", nullptr, body);
          // Pushes out the buffered bytes so that a full disk shows here, before the rename. The
          // reply is then turned into a failure although the store did its part.
          out.flush();
          if (r.transport_ok && !out)
            r = Reply{false, partial.string() + ": dosya yazılamadı", r.code, ""};
        }
        // Settle runs first because it fills status_, whose text becomes the failure message. Any
        // code but 200 is refused, including other 2xx codes such as 206, a partial object.
        if (!Settle(op, r) || r.code != 200) {
          failure = status_.text;
          return false;
        }
        // Only a complete object replaces the destination.
        fs::rename(partial, destination);
        return true;
      },
      &failure);
  // Reached for a refusal, a transport failure or an exception; failure holds the status text or
  // the exception's text. The partial file is removed without throwing, then the prompter, if one
  // is set, hears the reason.
  if (!ok) {
    std::error_code ec;
    fs::remove(partial, ec);
    Warn("Hata:" + failure);
  }
  return ok;
}

// Leaves out empty unless the whole object arrived within max_bytes: the bytes gather in a local
// string and are moved over at the end.
bool TAWS3Client::DownloadBytes(const std::string& key, std::string& out, size_t max_bytes) {
  const char* op = "DownloadFile";
  out.clear();
  return Guarded(op, false, [&] {
    Log(kClass, op, Fmt("GetObject FsBucket:", bucket_, "; sSourceFilePathAndName:", key));
    std::string data;
    Body body;
    body.text = &data;
    body.limit = max_bytes;
    if (!Settle(op, Send("GET", key, "", nullptr, body)) || status_.code != 200) return false;
    out = std::move(data);
    return true;
  });
}

bool TAWS3Client::RemoteDeleteFile(const std::string& key) {
  const char* op = "RemoteDeleteFile";
  return Guarded(op, false, [&] {
    Log(kClass, op, Fmt("DeleteObject FsBucket:", bucket_, "; sFileName:", key));
    Body body;
    const Reply r = Send("DELETE", key, "", nullptr, body);
    // S3 answers a delete with 204, so any 2xx code counts as success here. It gives the same
    // answer for a key that does not exist, so true does not prove that there was an object.
    return Settle(op, r) && r.Success();
  });
}

// Appends the key and time of each listed object to objects. check_status chooses whether the
// reply goes into status_ or is only logged, so that existence and date lookups do not disturb the
// last status.
bool TAWS3Client::ListPrefix(const char* op, const std::string& prefix,
                             std::vector<std::pair<std::string, std::string>>& objects,
                             bool check_status) {
  Log(kClass, op, Fmt("GetBucket:", bucket_, "; prefix:", prefix));
  std::string xml;
  Body body;
  body.text = &xml;
  body.limit = kMaxListingBytes;
  const Reply r = Send("GET", "", "prefix=" + EncodeQuery(prefix), nullptr, body);
  if (check_status) {
    if (!Settle(op, r)) return false;
  } else if (!r.transport_ok) {
    Log(kClass, op, r.transport_error);
    return false;
  }
  if (r.code != 200) {
    if (!check_status) {
      Log(kClass, op, "StatusCode:" + std::to_string(r.code) + "; StatusMessage:" + r.reason + ";");
    }
    return false;
  }
  if (!ParseListing(xml, objects)) {
    // Send has just cleared last_error_ because the HTTP reply was good. Setting it again lets
    // ListNetBackups tell an unreadable listing from an empty folder.
    last_error_ = "sunucunun liste yanıtı anlaşılamadı";
    Log(kClass, op, last_error_);
    return false;
  }
  return true;
}

bool TAWS3Client::ParseListing(std::string_view xml,
                               std::vector<std::pair<std::string, std::string>>& objects) {
  pugi::xml_document doc;
  const pugi::xml_node result =
      doc.load_buffer(xml.data(), xml.size()) ? doc.child("ListBucketResult") : pugi::xml_node();
  // An empty folder still has the ListBucketResult root and gives true with no objects; only text
  // without that root is refused, such as a web page from a proxy.
  if (!result) return false;
  for (const pugi::xml_node c : result.children("Contents")) {
    objects.emplace_back(c.child_value("Key"), c.child_value("LastModified"));
  }
  return true;
}

bool TAWS3Client::RemoteFileExists(const std::string& folder, const std::string& name) {
  const char* op = "RemoteFileExists";
  return Guarded(op, false, [&] {
    std::vector<std::pair<std::string, std::string>> objects;
    // False also stands for a failed request, so NetBackupSave asks LastAnswered before it trusts
    // a "no".
    return ListPrefix(op, WithSlash(folder) + name, objects, false) && !objects.empty();
  });
}

bool TAWS3Client::ListFiles(const std::string& folder, std::vector<std::string>* list,
                            bool last_modified) {
  const char* op = "ListFiles";
  // Without a list to fill, no request is made. Otherwise the lines are added after whatever the
  // list already holds.
  if (list == nullptr) return false;
  return Guarded(op, false, [&] {
    std::vector<std::pair<std::string, std::string>> objects;
    if (!ListPrefix(op, WithSlash(folder, true), objects, true)) {
      Log(kClass, op, "Dosya sunucuda bulunamadı.");
      return false;
    }
    for (const auto& [key, modified] : objects) {
      if (!last_modified) {
        list->push_back(key);
        continue;
      }
      S3Time t{};
      // A time that cannot be read is shown as the store sent it, so the object is not left out.
      const std::string when = ParseIsoTime(modified, t) ? FormatLocal(t) : modified;
      // TAWS3ClientNetBackup::RowOf splits this line at its slashes, the one in "date/time"
      // included, so the wording here and the part numbers there must change together.
      list->push_back(key + "/Parsed date/time: " + when);
    }
    return true;
  });
}

// Takes the date of the first object listed under the prefix, not the newest. A failed request, no
// match and an unreadable date all give kNoFileDate.
S3Time TAWS3Client::GetFileDate(const std::string& prefix) {
  const char* op = "GetFileDate";
  return Guarded(op, kNoFileDate, [&] {
    std::vector<std::pair<std::string, std::string>> objects;
    if (!ListPrefix(op, prefix, objects, false) || objects.empty()) return kNoFileDate;
    S3Time t{};
    if (ParseIsoTime(objects.front().second, t)) return t;
    Log(kClass, op, "unreadable LastModified: " + objects.front().second);
    return kNoFileDate;
  });
}

// True only when the remote object is more than 180 seconds newer: against a local 12:00:00, a
// remote 12:03:00 gives false and 12:03:01 gives true. A missing local file makes last_write_time
// throw, which Guarded turns into false.
bool TAWS3Client::RemoteCheckFileDate(const std::string& remote_name, const fs::path& local_file) {
  return Guarded("RemoteCheckFileDate", false, [&] {
    const S3Time remote = GetFileDate(remote_name);
    const auto local = std::chrono::time_point_cast<std::chrono::seconds>(
        std::chrono::file_clock::to_sys(fs::last_write_time(local_file)));
    return remote > local + std::chrono::seconds(180);
  });
}

}  // namespace tabloria
