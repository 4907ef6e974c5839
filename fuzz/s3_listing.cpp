// The object store's listing reply, parsed from memory as ListPrefix parses the body it received.
// A body that is not a ListBucketResult is refused with nothing listed; every key listed goes
// back into a request only as an escaped path or query (nothing but unreserved characters and
// %XX escapes, decoding to the key); a LastModified accepted as a date has the XML Schema shape
// and shows as "yyyy-mm-dd hh:nn:ss".
#include <cctype>

#include "backup/s3_client.h"
#include "fuzz_support.h"

using namespace tabloria;
using namespace tabloria::fuzz;

namespace {

bool Unreserved(char c, bool slash_allowed) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' ||
         c == '~' || (slash_allowed && c == '/');
}

std::string Decode(const std::string& escaped, bool slash_allowed) {
  std::string out;
  for (size_t i = 0; i < escaped.size(); ++i) {
    const char c = escaped[i];
    if (c == '%') {
      if (i + 2 >= escaped.size()) Fail("a cut escape in " + escaped);
      if (!std::isxdigit(static_cast<unsigned char>(escaped[i + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(escaped[i + 2]))) {
        Fail("a malformed escape in " + escaped);
      }
      out += static_cast<char>(std::stoi(escaped.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else if (Unreserved(c, slash_allowed)) {
      out += c;
    } else {
      Fail("an unescaped character in " + escaped);
    }
  }
  return out;
}

// "dddd-dd-ddThh:mm:ss", then an optional fraction and zone.
bool SchemaShape(const std::string& t) {
  static const char kShape[] = "dddd-dd-ddTdd:dd:dd";
  if (t.size() < sizeof kShape - 1) return false;
  for (size_t i = 0; i + 1 < sizeof kShape; ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(t[i]));
    if (kShape[i] == 'd' ? !digit : t[i] != kShape[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::vector<std::pair<std::string, std::string>> objects;
  if (!TAWS3Client::ParseListing(body, objects)) {
    if (!objects.empty()) Fail("a refused listing still listed objects");
    return 0;
  }
  for (const auto& [key, modified] : objects) {
    if (Decode(TAWS3Client::EncodePath(key), true) != key) Fail("EncodePath loses the key");
    if (Decode(TAWS3Client::EncodeQuery(key), false) != key) Fail("EncodeQuery loses the key");
    const std::string folder = TAWS3Client::WithSlash(key);
    if (!folder.empty() && folder.back() != '/') Fail("WithSlash gives no slash: " + folder);
    S3Time t{};
    if (TAWS3Client::ParseIsoTime(modified, t)) {
      if (!SchemaShape(modified)) Fail("a malformed date was accepted: " + modified);
      const std::string shown = TAWS3Client::FormatLocal(t);
      if (shown.size() != 19) Fail("a date shows as " + shown);
    }
  }
  return 0;
}
