/*
 * Answers word lookups from a map that is filled by the first call able to open the file; every
 * later call only searches that map.
 */
#include "scenes/MeaningBook.h"

#include <fstream>
#include <sstream>

#include "scenes/levelpack/Meanings.h"

std::optional<std::string> MeaningBook::meaningOf(const std::string& word, const eng::Log& log) {
    if (!m_loaded) {
        std::ifstream in(m_file, std::ios::binary);
        if (!in) {
            // Each call retries until the file opens, so without this flag every lookup would log
            // the same line.
            if (!m_reportedMissing) log.write("meanings: cannot read " + m_file.string());
            m_reportedMissing = true;
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        levelpack::Meanings meanings = levelpack::parseMeanings(text.str());
        for (const std::string& e : meanings.errors) log.write("meanings: " + m_file.string() + " " + e);
        m_byWord = std::move(meanings.byWord);
        m_loaded = true;
    }
    const auto it = m_byWord.find(word);
    if (it == m_byWord.end()) return std::nullopt;
    return it->second;
}
