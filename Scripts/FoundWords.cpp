#include "Scripts/FoundWords.h"

#include <string>

#include "engine/scene/GameObject.h"

void FoundWords::bind(std::vector<bool*> fields, std::vector<eng::GameObject*> rows) {
    m_fields = std::move(fields);
    m_rows = std::move(rows);
    m_flags.assign(m_fields.size(), false);
    for (std::size_t i = 0; i < m_flags.size(); ++i) show(i);
}

void FoundWords::restore(const std::vector<bool>& flags) {
    for (std::size_t i = 0; i < m_flags.size(); ++i) {
        m_flags[i] = i < flags.size() && flags[i];
        show(i);
    }
}

void FoundWords::setFound(std::size_t word) {
    if (word >= m_flags.size()) return;
    m_flags[word] = true;
    show(word);
}

void FoundWords::clear() {
    for (std::size_t i = 0; i < m_flags.size(); ++i) {
        m_flags[i] = false;
        show(i);
    }
}

// Won: the level has rows and each holds its found word. Flags of rows the level does not have
// cannot keep it from being won.
bool FoundWords::everyRowFound() const {
    if (m_rows.empty()) return false;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (!found(i)) return false;
    return true;
}

void FoundWords::show(std::size_t word) {
    *m_fields[word] = m_flags[word];
    if (word < m_rows.size()) m_rows[word]->setTag(m_flags[word] ? std::to_string(word) : "Untagged");
}
