/*
 * Turns the reason text from WriteTargetProblem into an exception, so a caller that gets a path
 * back can build its output and write there.
 */
#include "output/output_target.h"

#include "common/write_target.h"

namespace tabloria {

std::filesystem::path CheckedOutputTarget(const TIOObj& io, const std::filesystem::path& target) {
  std::filesystem::path to_write;
  const std::string problem =
      WriteTargetProblem(target, OwnFilesOf(io.folders, io.ProgramFolder), to_write);
  if (!problem.empty())
    throw OutputTargetRefused(ErrorKind::Invalid, {}, problem);  // problem names the file
  return to_write;
}

}  // namespace tabloria
