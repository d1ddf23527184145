#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/io/Log.h"

// The meanings a found word's card shows, read from content/meanings.txt the first time a card asks,
// not at start: the file is not needed for the first frame, and the web build fetches it afterwards.
class MeaningBook {
public:
    explicit MeaningBook(std::filesystem::path file) : m_file(std::move(file)) {}

    /// The meaning of a word in capitals, or nothing. The file is read at the first call, bounded
    /// (levelpack::readContentFile). A file that cannot be read is one log line and the cards go without
    /// meanings; a missing one is tried again at the next call (the web page fetches it late). Bad lines
    /// are left out, told in one log line.
    std::optional<std::string> meaningOf(const std::string& word, const eng::Log& log);

    const std::filesystem::path& file() const { return m_file; }

private:
    void load(const eng::Log& log);

    std::filesystem::path m_file;
    bool m_loaded = false;
    bool m_off = false;       // the file is there but is no meanings file: never read again
    bool m_reported = false;  // its trouble has had its log line
    std::map<std::string, std::string> m_byWord;
};
