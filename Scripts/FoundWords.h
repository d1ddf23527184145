#pragma once
#include <cstddef>
#include <vector>

namespace eng {
class GameObject;
}

/// Which of a level's words are found: the one record of it. The board's named views follow it at
/// every change: its found flags founded1 … foundedK and each word row's tag ("Untagged" until its
/// word is found, then the word's index in decimal).
class FoundWords {
public:
    /// The member's found flags and the level's rows; the record starts with every word unfound.
    void bind(std::vector<bool*> fields, std::vector<eng::GameObject*> rows);
    /// Takes a saved record's flags (flags past the member's are dropped, missing ones are false).
    void restore(const std::vector<bool>& flags);
    void setFound(std::size_t word);
    /// Every word unfound again (a won level left through its Continue).
    void clear();

    bool found(std::size_t word) const { return word < m_flags.size() && m_flags[word]; }
    const std::vector<bool>& flags() const { return m_flags; }
    /// Every row of the level holds its found word; false for a level without rows.
    bool everyRowFound() const;

private:
    void show(std::size_t word);

    std::vector<bool> m_flags;
    std::vector<bool*> m_fields;
    std::vector<eng::GameObject*> m_rows;
};
