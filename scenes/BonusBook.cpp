#include "scenes/BonusBook.h"

#include <optional>

#include "scenes/levelpack/ContentFile.h"

bool BonusBook::accepts(const std::string& word, const eng::Log& log) {
    if (!m_loaded) {
        std::string error;
        const std::optional<std::string> text = levelpack::readContentFile(m_file, error);
        if (!text) {
            if (!m_reportedMissing) log.write("bonus words: " + error);
            m_reportedMissing = true;
            return false;
        }
        m_list = levelpack::BonusList::parse(*text);
        for (const std::string& e : m_list.errors()) log.write("bonus words: " + m_file.string() + " " + e);
        m_loaded = true;
    }
    return m_list.contains(word);
}
