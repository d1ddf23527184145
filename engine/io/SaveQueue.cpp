/*
 * Keeps the newest bytes for each file in a map and turns them into atomic writes when flush()
 * runs. Each waiting entry goes through writeRetried(), which reports through its flag whether the
 * file is in a run of failures. flush() stores that flag per path in m_failing, so the run is
 * remembered from one flush to the next.
 */
#include "engine/io/SaveQueue.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/io/AtomicFile.h"

namespace eng {

bool writeRetried(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, bool& failing,
                  const Storage& storage, FolderFlushes* later) {
    std::optional<std::string> failure = tryWriteFileAtomically(file, bytes, storage, later);
    if (failure) {
        // A full or read-only folder fails every frame until it is fixed: one line, not sixty a second.
        if (!failing) storage.logLine(*failure + "; play goes on and the save is tried again");
        failing = true;
        return false;
    }
    if (failing) storage.logLine("Saved " + file.string() + " again");
    failing = false;
    return true;
}

void SaveQueue::put(const std::filesystem::path& file, std::vector<std::uint8_t> bytes) {
    m_waiting.insert_or_assign(file, std::move(bytes));
}

const std::vector<std::uint8_t>* SaveQueue::pending(const std::filesystem::path& file) const {
    auto it = m_waiting.find(file);
    return it == m_waiting.end() ? nullptr : &it->second;
}

bool SaveQueue::flush(const Storage& storage, FolderFlushes* later) {
    // A stopped queue writes nothing more, so entries left waiting make this false.
    if (m_stopped) return m_waiting.empty();
    try {
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            bool failing = m_failing.contains(it->first);
            const bool written = writeRetried(it->first, it->second, failing, storage, later);
            if (failing)
                m_failing.insert(it->first);
            else
                m_failing.erase(it->first);
            // erase() hands back the following entry, so the walk never touches the removed one; a
            // failed entry is stepped over and keeps its bytes.
            it = written ? m_waiting.erase(it) : std::next(it);
        }
    } catch (...) {
        m_stopped = true;
        throw;
    }
    return m_waiting.empty();
}

}  // namespace eng
