// Where a batch job's painting is written: the input's file name in the
// output folder with the output format's extension, moved to the first free
// "_DupN" name so no file already there is replaced.
#pragma once

#include <functional>
#include <string>

namespace canvora::launcher {

using FileExistsFn = std::function<bool(const std::string& path)>;

// The highest duplicate number a free name is looked for with.
inline constexpr int kMaxDuplicateNumber = 255;

// True with path left alone when no file of that path exists; otherwise
// path becomes "<base>_DupN<.ext>" with the first N in 1..255 that is free,
// cut at the file name's last '.' (a dotted folder is never cut). False,
// path unchanged, when the taken name has no extension or every number is taken.
bool MakeUniqueName(std::string& path, const FileExistsFn& fileExists);

// The file a job's painting is saved as before MakeUniqueName: the input's
// file name joined to the folder with '/', its extension replaced by the
// format's (".bmp", ".jpg", ".tif", ".png"; format 0 keeps it). Empty when
// the input is not a path into a folder or its file name has no extension,
// and for an unknown format: such a job is not saved.
std::string BatchOutputPath(const std::string& outputFolder, const std::string& inputPath, int outputFormat);

}  // namespace canvora::launcher
