#pragma once
#include <filesystem>
#include <string>

#include "engine/io/Log.h"
#include "scenes/levelpack/BonusList.h"

// The words accepted as bonus words, read from content/bonus-words.txt the first time a traced word
// is not one the level hides, not at start: the file is not needed for the first frame, and the web
// build fetches it afterwards.
class BonusBook {
public:
    explicit BonusBook(std::filesystem::path file) : m_file(std::move(file)) {}

    /// Whether a word in capitals is on the list. While the file cannot be read, false, and the next
    /// call tries again; its bad lines are logged once to `log`.
    bool accepts(const std::string& word, const eng::Log& log);

    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
    bool m_loaded = false;
    bool m_reportedMissing = false;
    levelpack::BonusList m_list;
};
