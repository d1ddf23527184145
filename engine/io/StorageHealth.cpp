#include "engine/io/StorageHealth.h"

#include <cctype>
#include <cerrno>
#include <system_error>
#include <utility>

namespace eng {

void StorageHealth::setProblem(std::string_view source, std::string reason) {
    auto it = m_problems.find(source);
    if (it != m_problems.end() && it->second == reason) return;
    if (it == m_problems.end())
        m_problems.emplace(std::string(source), std::move(reason));
    else
        it->second = std::move(reason);
    ++m_revision;
}

void StorageHealth::clearProblem(std::string_view source) {
    auto it = m_problems.find(source);
    if (it == m_problems.end()) return;
    m_problems.erase(it);
    ++m_revision;
}

std::string StorageHealth::problem() const { return m_problems.empty() ? std::string() : m_problems.begin()->second; }

std::string storageProblemText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return "the disk is full";
        case EROFS: return "the disk is read-only";
        case EACCES:
        case EPERM: return "the save folder is read-only";
        case ENOTDIR:
        case EISDIR:
        case ENOENT: return "something else is in the way in the save folder";
        case EIO: return "the disk reports an error";
        default: break;
    }
    std::string text = std::generic_category().message(error);
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace eng
