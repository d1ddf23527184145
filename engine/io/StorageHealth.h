#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace eng {

/// Whether the player's progress is reaching lasting storage, as each part that stores it knows:
/// the runtime's file saves report as "files", a frontend reports its own storage under a name of its
/// own (the web page's browser storage). Whoever has a problem sets it with a reason a player can read
/// ("the disk is full") and clears it once a save of theirs works; the game shows the first problem
/// while any is set. Main thread only.
class StorageHealth {
public:
    void setProblem(std::string_view source, std::string reason);
    void clearProblem(std::string_view source);

    bool ok() const { return m_problems.empty(); }
    /// The reason to show (the first source's, by name), or empty when everything is saved.
    std::string problem() const;
    /// Changes whenever a problem is set, changed or cleared, so a note redraws only then.
    std::uint64_t revision() const { return m_revision; }

private:
    std::map<std::string, std::string, std::less<>> m_problems;
    std::uint64_t m_revision = 0;
};

/// A player's words for why a write failed, from the system's error number: "the disk is full",
/// "the save folder is read-only", …
std::string storageProblemText(int error);

}  // namespace eng
