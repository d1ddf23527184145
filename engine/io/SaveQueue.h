#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "engine/io/AtomicFile.h"

namespace eng {

/// One attempt of a save that is retried until it works: writes the file atomically, logs the first
/// failure of a run of them (failing becomes true) and, when a write works again after that, one line
/// saying so. Returns whether the new content is in place; `failing` holds the last failure until then.
/// With `later`, the file's folder is flushed by the caller (see tryWriteFileAtomically).
bool writeRetried(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                  std::optional<WriteFailure>& failing, const Storage& storage, FolderFlushes* later = nullptr);

/// Files the game keeps, written off the frame's path: put() only remembers the newest bytes for a
/// file, and flush() (once a frame, at a scene change, focus loss and exit) writes each waiting file
/// atomically. A write that fails stays waiting and is tried again at the next flush; the disk keeps
/// the last complete save meanwhile. Main thread only.
class SaveQueue {
public:
    SaveQueue() = default;
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    void put(const std::filesystem::path& file, std::vector<std::uint8_t> bytes);
    /// The bytes waiting to be written to file, or nullptr: readers must see these before the disk's.
    const std::vector<std::uint8_t>* pending(const std::filesystem::path& file) const;
    bool empty() const { return m_waiting.empty(); }

    /// Writes every waiting file; true when none is left waiting. A write that throws (a crash
    /// simulated by the write-fault hook, or out of memory) stops the queue for good and passes the
    /// exception on: nothing half-known is written after it.
    bool flush(const Storage& storage, FolderFlushes* later = nullptr);
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

    /// A file whose newest bytes are not on disk, and why when a write of it failed (nullopt: not yet
    /// tried, or saving stopped).
    struct Unsaved {
        std::filesystem::path file;
        std::optional<WriteFailure> failure;
    };
    std::vector<Unsaved> unsaved() const;
    /// The failure of the first file still failing, or nullptr when none is.
    const WriteFailure* failure() const;

private:
    std::map<std::filesystem::path, std::vector<std::uint8_t>> m_waiting;
    std::map<std::filesystem::path, WriteFailure> m_failing;  // files whose failure has been logged
    bool m_stopped = false;
};

}  // namespace eng
