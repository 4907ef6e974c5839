// Fixed-capacity text field of the data files: one length byte and n code page 1254 bytes.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/cp1254.h"

namespace tabloria {

template <int N>
struct ShortString {
  static_assert(N >= 1 && N <= 255);
  static constexpr int kCapacity = N;

  uint8_t len;
  char chars[N];

  // Stored bytes (code page 1254); a damaged length byte above the capacity is read as the
  // capacity.
  std::string_view bytes() const { return std::string_view(chars, len > N ? N : len); }
  std::string get() const { return Cp1254ToUtf8(bytes()); }
  bool empty() const { return len == 0; }

  // Stores UTF-8 text, cut to N characters; the free character bytes are zeroed.
  void set(std::string_view utf8) { setBytes(Utf8ToCp1254(utf8)); }
  void setBytes(std::string_view cp1254) {
    const size_t n = cp1254.size() > static_cast<size_t>(N) ? N : cp1254.size();
    std::memset(chars, 0, N);
    // An empty view may carry a null pointer, which memcpy must not be given even for 0 bytes.
    if (n > 0) std::memcpy(chars, cp1254.data(), n);
    len = static_cast<uint8_t>(n);
  }
  void clear() { setBytes({}); }
};

// Array indexed from 1 as the data files and every rule of the program count; an index outside
// 1..N is a programming error caught by the assertion in debug and sanitizer builds.
template <class T, int N>
struct Array1 {
  static constexpr int kSize = N;
  T v[N];

  T& operator[](int i) {
    assert(i >= 1 && i <= N);
    return v[i - 1];
  }
  const T& operator[](int i) const {
    assert(i >= 1 && i <= N);
    return v[i - 1];
  }
  static constexpr int size() { return N; }
  T* begin() { return v; }
  T* end() { return v + N; }
  const T* begin() const { return v; }
  const T* end() const { return v + N; }
  void fill(const T& x) {
    for (T& e : v) e = x;
  }
};

}  // namespace tabloria
