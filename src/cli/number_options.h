// The check of every numeric option of tabloria-cli: decimal digits only (no sign, no hex, no
// exponent, no "nan" or "inf"), and a value within the option's range. The parser alone would
// read "0x10" as 16 and let "nan" through every range.
#pragma once

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <regex>
#include <string>
#include <type_traits>

namespace tabloria::cli {

// Lets through decimal numbers in [min, max]; integers for an integral T, else a decimal fraction
// with a point. The messages are the parser's own, which the Turkish usage errors translate.
template <typename T>
CLI::Validator DecimalRange(T min, T max) {
  const auto text = [](T v) {
    std::string s = std::to_string(v);
    if constexpr (!std::is_integral_v<T>) {
      s.erase(s.find_last_not_of('0') + 1);
      if (s.back() == '.') s.pop_back();
    }
    return s;
  };
  const std::string lo = text(min), hi = text(max);
  return CLI::Validator(
      [min, max, lo, hi](std::string& value) -> std::string {
        static const std::regex digits(std::is_integral_v<T> ? R"([0-9]{1,20})"
                                                             : R"([0-9]{1,15}(\.[0-9]{1,15})?)");
        if (!std::regex_match(value, digits)) return "Value " + value + " could not be converted";
        T v{};
        bool in_range = false;
        if constexpr (std::is_integral_v<T>) {
          const auto r = std::from_chars(value.data(), value.data() + value.size(), v);
          in_range = r.ec == std::errc() && v >= min && v <= max;
        } else {
          v = std::stod(value);
          in_range = v >= min && v <= max;  // finite: the pattern allows no other value
        }
        return in_range ? std::string() : "Value " + value + " not in range " + lo + " to " + hi;
      },
      "NUMBER in [" + lo + " - " + hi + "]");
}

}  // namespace tabloria::cli
