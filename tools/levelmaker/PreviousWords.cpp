#include "tools/levelmaker/PreviousWords.h"

#include <sstream>

namespace levelpack {

std::vector<PreviousLevel> previousWords(const std::vector<Level>& older, const std::vector<Level>& newer) {
    std::vector<PreviousLevel> out;
    for (std::size_t i = 0; i < older.size(); ++i)
        if (i >= newer.size() || newer[i].words != older[i].words)
            out.push_back({static_cast<int>(i + 1), older[i].words});
    return out;
}

std::string formatPreviousWords(const std::vector<PreviousLevel>& levels, const std::vector<std::string>& notes) {
    std::string out;
    for (const std::string& note : notes) out += "# " + note + "\n";
    for (const PreviousLevel& level : levels) {
        out += std::to_string(level.number) + ":";
        for (const std::string& word : level.words) out += " " + word;
        out += "\n";
    }
    return out;
}

std::vector<std::vector<std::string>> olderWordLists(const std::vector<Level>& newer, const std::vector<PreviousLevel>& previous) {
    std::vector<std::vector<std::string>> out;
    for (const Level& level : newer) out.push_back(level.words);
    for (const PreviousLevel& level : previous) {
        if (level.number < 1) continue;
        const std::size_t index = static_cast<std::size_t>(level.number - 1);
        if (index >= out.size()) out.resize(index + 1);
        out[index] = level.words;
    }
    return out;
}

std::vector<PreviousLevel> parsePreviousWords(const std::string& text, std::vector<std::string>& errors) {
    std::vector<PreviousLevel> out;
    std::istringstream lines(text);
    int lineNumber = 0;
    for (std::string line; std::getline(lines, line);) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const std::size_t colon = line.find(':');
        PreviousLevel level{0, {}};
        bool good = colon != std::string::npos && colon > 0;
        for (std::size_t i = 0; good && i < colon; ++i) good = line[i] >= '0' && line[i] <= '9';
        if (good && colon < 7) level.number = std::stoi(line.substr(0, colon));
        good = good && level.number >= 1 && (out.empty() || level.number > out.back().number);
        std::istringstream words(line.substr(good ? colon + 1 : 0));
        for (std::string w; good && words >> w;) {
            for (char c : w) good = good && c >= 'A' && c <= 'Z';
            level.words.push_back(w);
        }
        if (!good || level.words.empty()) {
            errors.push_back("line " + std::to_string(lineNumber) + " is not \"N: WORD WORD ...\" after the level before it");
            continue;
        }
        out.push_back(std::move(level));
    }
    return out;
}

}  // namespace levelpack
