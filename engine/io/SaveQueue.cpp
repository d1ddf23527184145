#include "engine/io/SaveQueue.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/io/AtomicFile.h"

namespace eng {

bool writeRetried(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                  std::optional<WriteFailure>& failing, const Storage& storage, FolderFlushes* later) {
    std::optional<WriteFailure> failure = tryWriteFileAtomically(file, bytes, storage, later);
    if (failure) {
        // A full or read-only folder fails at every try until it is fixed: one line, not one a try.
        if (!failing) storage.logLine(failure->line + "; play goes on and the save is tried again");
        failing = std::move(failure);
        return false;
    }
    if (failing) storage.logLine("Saved " + file.string() + " again");
    failing.reset();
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
    if (m_stopped) return m_waiting.empty();
    try {
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            const auto known = m_failing.find(it->first);
            std::optional<WriteFailure> failing;
            if (known != m_failing.end()) failing = known->second;
            const bool written = writeRetried(it->first, it->second, failing, storage, later);
            if (failing)
                m_failing.insert_or_assign(it->first, std::move(*failing));
            else
                m_failing.erase(it->first);
            it = written ? m_waiting.erase(it) : std::next(it);
        }
    } catch (...) {
        m_stopped = true;
        throw;
    }
    return m_waiting.empty();
}

std::vector<SaveQueue::Unsaved> SaveQueue::unsaved() const {
    std::vector<Unsaved> out;
    for (const auto& [file, bytes] : m_waiting) {
        const auto failed = m_failing.find(file);
        out.push_back({file, failed == m_failing.end() ? std::optional<WriteFailure>() : failed->second});
    }
    return out;
}

const WriteFailure* SaveQueue::failure() const { return m_failing.empty() ? nullptr : &m_failing.begin()->second; }

}  // namespace eng
