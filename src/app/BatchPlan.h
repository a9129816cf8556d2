// What a batch will do, worked out before anything is written: the files
// found below the chosen paths, in order, each with its output path.
//
// Rules (each forced by a user's file lost or hidden in the past):
// - The output root is never searched, so a run never converts the output of
//   an earlier run, however the folders nest.
// - Within a batch an output path is used once, compared without regard to
//   letter case (y.lin and y.LIN, or x.lin beside x.pbn and a real x-lin.pbn):
//   a later file gets "-2", "-3"... before its extension, and its job says
//   which name it wanted.
// - No output may replace a file that is an input of the batch, nor any file
//   that is no converted file (one that does not begin with "%KVL "): a user's
//   own game file kept where an output would go. Such a batch is refused
//   before anything is written (EBatchError saying why), and so is a batch
//   whose output root is one of the chosen folders.
// - A file found twice (a folder and a file inside it both chosen) is taken
//   once.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/FileConversion.h"
#include "platform/Messages.h"

namespace bridge {

struct PlannedFile {
  FileJob job;
  // A file the target program wrote itself ("QV " name): neither converted,
  // counted nor listed.
  bool leftAlone = false;
  // Not a regular file: passed over, and this says why.
  std::string skipReason;
};

struct BatchPlan {
  std::vector<PlannedFile> files;  // in the order of the batch
  // Folders the search could not list, as records naming the folder and the
  // system's reason.
  std::vector<Problem> unsearched;
};

// inputs: folders (their trees) and files (each alone); outputRoot ends with
// a separator. With convertLIN, a folder's ".lin" files follow its PBN files,
// written as ".pbn", or "-lin.pbn" beside a PBN file of the same name.
// Throws EBatchError when an input does not exist or the batch would replace
// one of its inputs.
BatchPlan PlanBatch(const std::vector<std::filesystem::path>& inputs,
                    const std::filesystem::path& outputRoot, bool convertLIN);

}  // namespace bridge
