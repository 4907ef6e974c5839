#include "cli/turkish_help.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tabloria::cli {
namespace {

// CLI11's own words, under the keys it asks its formatter for (get_label): headings, the usage
// line's placeholders, the marks after an option, and the value types.
constexpr std::pair<const char*, const char*> kLabels[] = {
    {"Usage", "Kullanım"},
    {"OPTIONS", "SEÇENEKLER"},
    {"SUBCOMMAND", "KOMUT"},
    {"SUBCOMMANDS", "KOMUTLAR"},
    {"Positionals", "Argümanlar"},
    {"Options", "Seçenekler"},
    {"REQUIRED", "GEREKLİ"},
    {"Env", "Ortam değişkeni"},
    {"Needs", "Gerektirir"},
    {"Excludes", "Birlikte olmaz"},
    {"TEXT", "METİN"},
    {"INT", "SAYI"},
    {"UINT", "SAYI"},
    {"FLOAT", "ONDALIK"},
    {"BOOLEAN", "EVET/HAYIR"},
    {"CHAR", "KARAKTER"},
    {"ENUM", "SEÇİM"},
};

// Width on a terminal: UTF-8 continuation bytes take no column, so "İ" counts once.
size_t Columns(std::string_view text) {
  return std::count_if(text.begin(), text.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// CLI11's two-column line: the name from column 2, the description from `column` (below the name
// when the name reaches that far), each further line of the description indented to it. CLI11
// pads by bytes, which would shift a row by one for every Turkish letter in its name.
std::string Row(const std::string& name, const std::string& description, size_t column) {
  std::string out = "  " + name;
  if (!description.empty()) {
    const size_t used = Columns(out);
    out += used < column ? std::string(column - used, ' ') : "\n" + std::string(column, ' ');
    for (const char c : description) {
      out += c;
      if (c == '\n') out.append(column, ' ');
    }
  }
  return out + "\n";
}

// What an option group asks of its options (require_option), "" when nothing.
std::string Requirement(const CLI::App* app) {
  const std::size_t min = app->get_require_option_min();
  const std::size_t max = app->get_require_option_max();
  const std::string n = std::to_string(min), m = std::to_string(max);
  if (min > 0 && min == max) return min == 1 ? "tam biri gerekli" : "tam " + n + " tanesi gerekli";
  if (max > 0) {
    return min > 0 ? "en az " + n + ", en çok " + m + " tanesi gerekli"
                   : "en çok " + m + " tanesi verilebilir";
  }
  if (min > 0) return "en az " + n + " tanesi gerekli";
  return "";
}

// A check's own description of the values it lets through. CLI::Range says "INT in [2 - 30]".
std::string CheckText(const std::string& description) {
  static const std::regex range(R"(\S+ in \[(.*) - (.*)\])");
  std::smatch m;
  if (std::regex_match(description, m, range)) return m.str(1) + ".." + m.str(2);
  return description;
}

class TurkishHelp : public CLI::Formatter {
 public:
  TurkishHelp() {
    for (const auto& [key, text] : kLabels) label(key, text);
  }

  std::string make_group(std::string group, bool is_positional,
                         std::vector<const CLI::Option*> opts) const override {
    std::string out = "\n" + get_label(group) + ":\n";
    for (const CLI::Option* opt : opts) out += make_option(opt, is_positional);
    return out;
  }

  std::string make_description(const CLI::App* app) const override {
    std::string out = app->get_description();
    if (app->get_required()) out += " " + get_label("REQUIRED");
    if (const std::string r = Requirement(app); !r.empty()) {
      out += (out.empty() ? "" : "\n") + ("[Şunlardan " + r + "]");
    }
    return out.empty() ? out : out + "\n";
  }

  // An option group (a subcommand without a name) shows as its options under its name, with what
  // it asks of them; CLI11 would title it "[Option Group: ...]".
  std::string make_expanded(const CLI::App* sub) const override {
    if (!sub->get_name().empty()) return CLI::Formatter::make_expanded(sub);
    std::string out = "\n" + sub->get_group();
    if (const std::string r = Requirement(sub); !r.empty()) out += " (" + r + ")";
    out += ":\n";
    for (const CLI::Option* opt : sub->get_options([sub](const CLI::Option* o) {
           return o != sub->get_help_ptr() && o != sub->get_help_all_ptr();
         })) {
      out += make_option(opt, opt->get_positional());
    }
    return out;
  }

  std::string make_option(const CLI::Option* opt, bool is_positional) const override {
    return Row(make_option_name(opt, is_positional) + make_option_opts(opt), make_option_desc(opt),
               column_width_);
  }

  // As CLI11's, but the value type is looked up without the checks CLI11 appends to it.
  std::string make_option_opts(const CLI::Option* opt) const override {
    if (!opt->get_option_text().empty()) return " " + opt->get_option_text();
    std::string out;
    if (opt->get_type_size() != 0) {
      if (!opt->get_type_name().empty()) out += " " + TypeText(opt->get_type_name());
      if (!opt->get_default_str().empty()) out += "=" + opt->get_default_str();
      if (opt->get_expected_max() == CLI::detail::expected_max_vector_size) {
        out += " ...";
      } else if (opt->get_expected_min() > 1) {
        out += " x " + std::to_string(opt->get_expected());
      }
      if (opt->get_required()) out += " " + get_label("REQUIRED");
    }
    if (!opt->get_envname().empty()) {
      out += " (" + get_label("Env") + ":" + opt->get_envname() + ")";
    }
    if (!opt->get_needs().empty()) {
      out += " " + get_label("Needs") + ":";
      for (const CLI::Option* other : opt->get_needs()) out += " " + other->get_name();
    }
    if (!opt->get_excludes().empty()) {
      out += " " + get_label("Excludes") + ":";
      for (const CLI::Option* other : opt->get_excludes()) out += " " + other->get_name();
    }
    return out;
  }

 private:
  // get_type_name() is the type, then ":" and the description of each check on the value.
  std::string TypeText(const std::string& full) const {
    const size_t colon = full.find(':');
    std::string out = get_label(full.substr(0, colon));
    for (size_t at = colon; at != std::string::npos;) {
      const size_t next = full.find(':', at + 1);
      out += ":" + CheckText(full.substr(at + 1, next == std::string::npos ? next : next - at - 1));
      at = next;
    }
    return out;
  }
};

}  // namespace

void UseTurkishHelp(CLI::App& app) {
  app.formatter(std::make_shared<TurkishHelp>());
  // A subcommand copies the help flag, and the group it is listed under, from its parent.
  app.set_help_flag("-h,--help", "bu yardımı gösterir ve çıkar");
  app.group("Komutlar");
}

}  // namespace tabloria::cli
