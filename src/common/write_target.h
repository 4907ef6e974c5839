// The checks of a file the user names for writing (a backup, a workbook, a PDF) or for reading (a
// backup to restore): a device, a pipe or a folder is never replaced or waited on, and the
// program's own data files are never overwritten by an output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/folders.h"

namespace tabloria {

// The files no output may replace: the catalogue, global.prg and the lock of the base folder, and
// every data file (*.tbr) of the open program's folder, also one not yet written.
struct OwnFiles {
  std::vector<std::filesystem::path> files;
  std::filesystem::path program_folder;
};
OwnFiles OwnFilesOf(const Folders& folders, const std::filesystem::path& program_folder);

// "" when target may be written; otherwise why not. A symbolic link is written through: to_write
// then names the file it points to, which must pass the same checks (a dangling link is
// refused). A target that exists must be a regular file that is none of own's files (also under
// another name or through a hard link).
std::string WriteTargetProblem(const std::filesystem::path& target, const OwnFiles& own,
                               std::filesystem::path& to_write);

// "" when source may be read: a missing source is left to the reader's own error; one that exists
// must be (or link to) a regular file, since a pipe would block the reader forever.
std::string ReadSourceProblem(const std::filesystem::path& source);

}  // namespace tabloria
