// The help texts of tabloria-cli in Turkish: CLI11's help layout with its own words (headings,
// type names, "required", the help flag) said in Turkish, and the columns counted in letters so
// that Turkish letters do not push a description out of line.
#pragma once

namespace CLI {
class App;
}

namespace tabloria::cli {

// Gives app the Turkish help formatter and help flag.
// REQUIRES: app has no subcommands yet — CLI11 hands both to a subcommand when it creates it.
void UseTurkishHelp(CLI::App& app);

}  // namespace tabloria::cli
