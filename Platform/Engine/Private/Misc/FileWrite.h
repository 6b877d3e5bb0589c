// Engine layer: writing whole files so that a failure never leaves part of one under its name.
// [x] a new file that takes its name only when nothing is there (a file, directory or link at the name is neither
//     replaced nor followed) and is removed again when writing it fails; a file replaced in one step (written whole
//     beside it, then renamed over it) keeping the old one's permissions and following a link to it; short writes,
//     failed syncs and closes reported with the system's reason; SIGXFSZ ignored, so that a write beyond the file
//     size limit fails with EFBIG instead of ending the program
// [ ] locking against other writers of the same file, syncing the folder after a rename
#pragma once

#include <string>
#include <string_view>

namespace fenwold::engine
{
enum class ENewFile
{
    Written,
    /** Something (a file, a directory, a link) is at the name already; it is left as it was. */
    NameTaken,
    Failed,
};

/** Creates Path and writes Bytes into it. On Failed, OutReason says why and nothing is left at Path. */
ENewFile WriteNewFile(const std::string& Path, std::string_view Bytes, std::string& OutReason);

/** Replaces the file at Path (the file a link at Path leads to) with Bytes, or creates it. Empty, or the reason it
 *  could not; then the old file is as it was. */
std::string ReplaceFile(const std::string& Path, std::string_view Bytes);

/** Lets writes beyond the process's file size limit fail instead of raising SIGXFSZ, unless the program handles
 *  that signal itself. */
void IgnoreFileSizeSignal();
} // namespace fenwold::engine
