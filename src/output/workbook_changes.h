// "Değişiklik Listesi": every person whose programme changed since it was handed out, with the
// programme handed out and the one now side by side, for the office to post or send.
#pragma once

#include <filesystem>
#include <vector>

#include "data/io_obj.h"
#include "output/xlsx_sheet.h"

namespace tabloria {

// One sheet: a heading row, then a row per changed student (list order) and then per changed
// teacher. Returns the number of people listed.
int BuildChangeList(const TIOObj& io, std::vector<Sheet>& sheets);
// Builds and writes the list. Returns the number of people listed.
int ExportChangeList(const TIOObj& io, const std::filesystem::path& path);

}  // namespace tabloria
