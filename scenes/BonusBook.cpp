#include "scenes/BonusBook.h"

#include <fstream>
#include <sstream>

bool BonusBook::accepts(const std::string& word, const eng::Log& log) {
    if (!m_loaded) {
        std::ifstream in(m_file, std::ios::binary);
        if (!in) {
            if (!m_reportedMissing) log.write("bonus words: cannot read " + m_file.string());
            m_reportedMissing = true;
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        m_list = levelpack::BonusList::parse(text.str());
        for (const std::string& e : m_list.errors()) log.write("bonus words: " + m_file.string() + " " + e);
        m_loaded = true;
    }
    return m_list.contains(word);
}
