#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Log.h"

namespace eng {

/// The instants of an atomic write at which the test hook runs, in order.
enum class WriteStep { CreatedTemp, WrotePart, WroteAll, Flushed, Renamed };

/// Tests only: runs after each WriteStep. A hook that throws simulates a crash at that instant: the
/// exception leaves the write with the disk as it was at that moment. A hook that throws
/// InjectedWriteError makes that step fail as the system would (ENOSPC: a full disk).
using WriteFaultHook = std::function<void(WriteStep)>;

/// Thrown by a fault hook: the step fails with this errno instead of crashing.
struct InjectedWriteError {
    int error;
};

/// What the storage code needs from whoever asks it to write: where its log lines go and, in tests, the
/// hook that fails or interrupts a write. The platform object holds both (Platform::storage()); a
/// default Storage logs to standard error and writes without faults, for tools and code with no
/// runtime. It only points at its log and hook: make one for a call, never keep it past their lifetime.
struct Storage {
    const Log* log = nullptr;                    // nullptr: standard error
    const WriteFaultHook* writeFault = nullptr;  // nullptr or an empty hook: writes go as the system lets them

    void logLine(std::string_view line) const { log ? log->write(line) : Log().write(line); }
};

/// Writes bytes to "<path>.tmp" in the same folder (which must exist: none is made), fsyncs it, renames
/// it over path and fsyncs the folder, so a crash leaves either the old file or the new one, never a mix.
/// The temp name is removed first and made afresh with O_EXCL | O_NOFOLLOW: a link planted there is
/// never written through. Returns false and logs one line naming the file and the system's reason on
/// failure; the old file is then untouched and the temp file removed.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         const Storage& storage);

/// Folders whose entries must still reach the disk: a batch of writes fills it and flushes each folder
/// once at the end (flushFolders) instead of once per file.
using FolderFlushes = std::set<std::filesystem::path>;

/// Why a write failed: the line writeFileAtomically logs, and the system's error number.
struct WriteFailure {
    std::string line;
    int error = 0;
};

/// The same write, silent on failure: returns what writeFileAtomically would have logged, or
/// nullopt when the new content is in place. With `later`, the folder is added there instead of being
/// flushed now; the file is then whole either way, only the rename's durability waits for flushFolders.
std::optional<WriteFailure> tryWriteFileAtomically(const std::filesystem::path& path,
                                                  std::span<const std::uint8_t> bytes, const Storage& storage,
                                                  FolderFlushes* later = nullptr);

/// Flushes every folder of the batch (logging a failure, which only costs durability) and empties it.
void flushFolders(FolderFlushes& folders, const Storage& storage);

/// Removes the "<name>.tmp" files an interrupted write left directly in folder, for the names
/// `isOwnFile` says are the caller's own (regular files and links; nothing is followed, and every
/// other file stays). Returns how many went. A missing folder has none.
int clearStaleTemps(const std::filesystem::path& folder, const std::function<bool(std::string_view)>& isOwnFile);

/// The whole file, or nullopt if it is missing, not a regular file, unreadable or larger than maxBytes.
/// Never allocates more than maxBytes, even if the file grows while being read.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

/// Renames a damaged file to "<name>.damaged", else "<name>.damaged.1", "<name>.damaged.2", … without
/// ever replacing an earlier one, and returns where it went; nullopt if it could not be moved. Logs nothing.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path);

}  // namespace eng
