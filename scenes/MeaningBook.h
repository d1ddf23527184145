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

    /// The meaning of a word in capitals. While the file cannot be read, nothing, and the next call
    /// tries again; a bad line is logged once to `log` and left out.
    std::optional<std::string> meaningOf(const std::string& word, const eng::Log& log);

    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
    bool m_loaded = false;
    bool m_reportedMissing = false;
    std::map<std::string, std::string> m_byWord;
};
