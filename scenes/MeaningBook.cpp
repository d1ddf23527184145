#include "scenes/MeaningBook.h"

#include <cerrno>

#include "scenes/levelpack/ContentFile.h"
#include "scenes/levelpack/Meanings.h"

std::optional<std::string> MeaningBook::meaningOf(const std::string& word, const eng::Log& log) {
    if (!m_loaded && !m_off) load(log);
    const auto it = m_byWord.find(word);
    if (it == m_byWord.end()) return std::nullopt;
    return it->second;
}

void MeaningBook::load(const eng::Log& log) {
    std::string error;
    const std::optional<std::string> text = levelpack::readContentFile(m_file, error);
    if (!text) {
        // Missing: the web page may still be fetching it, so the next card tries again. Anything else
        // (a folder, a device, a file far too large) stays what it is: the cards go without meanings.
        std::error_code ec;
        const bool missing = !std::filesystem::exists(std::filesystem::symlink_status(m_file, ec));
        if (!m_reported) log.write("meanings: " + error + "; the word cards show no meanings");
        m_reported = true;
        m_off = !missing;
        return;
    }
    levelpack::Meanings meanings = levelpack::parseMeanings(*text);
    if (!meanings.errors.empty()) {
        std::string line = "meanings: " + m_file.string() + " " + meanings.errors.front();
        if (meanings.errors.size() > 1)
            line += " (and " + std::to_string(meanings.errors.size() - 1) + " more bad lines)";
        log.write(line + "; those words show no meaning");
    }
    m_byWord = std::move(meanings.byWord);
    m_loaded = true;
}
