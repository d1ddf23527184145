#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// What just happened in the game, in sentences a screen reader can say ("Found SAT, 2 of 3 words",
/// "Not a word"). The game says each thing once as it happens; a frontend that speaks to assistive
/// technology (the web page's live region) takes what was said since it last looked, once a frame, so
/// two sentences of one frame ("Found CAT, 3 of 3 words", "Level 4 completed") are both heard, and the
/// same sentence said twice is heard twice. A frontend with no screen reader never takes them: only
/// the last few wait.
class Announcements {
public:
    static constexpr std::size_t kKept = 8;

    void say(std::string text) {
        if (text.empty()) return;
        if (m_waiting.size() == kKept) m_waiting.erase(m_waiting.begin());
        m_waiting.push_back(text);
        m_last = std::move(text);
        ++m_count;
    }
    /// The sentences said since the last take, joined as one text ("Found CAT, 3 of 3 words. Level 4
    /// completed"); empty when nothing was said.
    std::string take() {
        std::string text;
        for (const std::string& sentence : m_waiting) text += (text.empty() ? "" : ". ") + sentence;
        m_waiting.clear();
        return text;
    }
    /// The last sentence said, taken or not; empty before the first.
    const std::string& last() const { return m_last; }
    /// How many sentences were said so far.
    std::uint64_t count() const { return m_count; }

private:
    std::vector<std::string> m_waiting;
    std::string m_last;
    std::uint64_t m_count = 0;
};

}  // namespace eng
