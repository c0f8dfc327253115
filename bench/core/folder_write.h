// A folder of files written as one flight's: every file goes first into a
// temporary beside its place, and only when all of them are written and
// synced do they move into place, so that a write that fails half way (a
// full disk, Ctrl-C) leaves the folder as the earlier write left it, never
// half one flight's and half another's. Temporaries that an earlier write
// left when it was killed are removed when the folder is written again.
// While a write lives it holds the folder's lock: a second panel writing
// into the same folder at once is told so and touches nothing. A write that
// ends without its commit also removes the folders it made.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/core/atomic_file.h"

namespace bench {

class FolderWrite {
public:
    // Creates `folder` and its `subfolders` (paths inside it), takes the
    // folder's lock and removes the temporaries an earlier write left in
    // them. Throws FileWriteError naming the folder when it cannot be made
    // (a file of that name is there) or another write holds it.
    FolderWrite(std::filesystem::path folder, const std::vector<std::filesystem::path>& subfolders);
    // Without a commit: removes the temporaries and the folders it made.
    ~FolderWrite();
    FolderWrite(const FolderWrite&) = delete;
    FolderWrite& operator=(const FolderWrite&) = delete;

    // A file of the folder by its path inside it, open for writing until
    // commit() (a trace written row by row). Throws FileWriteError.
    AtomicFile& open(const std::filesystem::path& relative);
    // A whole file, written and synced now; it moves into place at commit().
    void write(const std::filesystem::path& relative, std::span<const std::byte> bytes);
    void write(const std::filesystem::path& relative, std::string_view text);

    // A file an earlier write made that this one leaves out: it goes at
    // commit(), unless this write writes it again.
    void remove_at_commit(const std::filesystem::path& relative);

    // Completes every file; only when all are complete, moves each into
    // place and removes the files named to go. Throws FileWriteError naming
    // the file that failed; before the moves begin, the folder is untouched.
    // Ctrl-C or SIGTERM before the moves begin throws Interrupted, the folder
    // left as it was: once they begin, the folder is finished.
    void commit();

    const std::filesystem::path& folder() const { return folder_; }

private:
    // Removes the temporaries, the folders made unless committed, and the lock.
    void abandon();

    std::filesystem::path folder_;
    std::vector<std::filesystem::path> made_;   // the folders this write made, outermost first
    int lock_descriptor_ = -1;
    bool committed_ = false;
    std::vector<std::unique_ptr<AtomicFile>> files_;
    std::set<std::filesystem::path> written_;
    std::set<std::filesystem::path> to_remove_;
};

// What a stopped run says of the folder it would have written: "; nothing
// written, DIR/ is as it was".
std::string folder_left_as_it_was(const std::filesystem::path& folder);

// What a run says when Ctrl-C or SIGTERM came after its folder's files began
// to move into place, too late to stop: "SIGTERM came as DIR/ was written:
// finished before the stop"; none when no signal came.
std::optional<std::string> finished_before_the_stop(const std::filesystem::path& folder);

}  // namespace bench
