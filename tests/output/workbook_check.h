// Reading our workbooks back through openpyxl (Debian's /usr/bin/python3) and writing test
// workbooks with it, so that neither side of a test trusts our own reader or writer.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace tabloria::testing {

// Runs a Python program with /usr/bin/python3; the output on success, a test failure otherwise.
std::string RunPython(const std::string& program, const std::vector<std::string>& args = {});

// The workbook as dump_workbook.py prints it.
nlohmann::json DumpWorkbook(const std::filesystem::path& file);

// The stored width of a column set to w characters (Excel adds the cell padding: 5 pixels of a
// 7-pixel digit).
double StoredWidth(double w);

}  // namespace tabloria::testing
