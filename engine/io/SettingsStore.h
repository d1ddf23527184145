#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eng {

/// Integer values under text keys, kept in one small text file that is rewritten atomically at every
/// set. A damaged file is moved aside and logged, and the store starts empty, so play always goes on.
class SettingsStore {
public:
    /// Loads the file now; a missing file is an empty store.
    explicit SettingsStore(std::filesystem::path file);

    bool has(std::string_view key) const;
    int getInt(std::string_view key, int fallback = 0) const;
    /// Stores the value and rewrites the whole file. If the write fails the value is still kept in
    /// memory (the failure is logged), and the next successful set saves it too.
    void setInt(std::string_view key, int value);
    const std::map<std::string, int, std::less<>>& all() const { return m_values; }
    const std::filesystem::path& file() const { return m_file; }

    /// The largest settings file that is read; anything bigger is treated as damaged.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

private:
    void load();
    void save() const;

    std::filesystem::path m_file;
    std::map<std::string, int, std::less<>> m_values;
    // False only when a damaged file could not be moved aside: saving would then destroy it.
    bool m_canSave = true;
};

}  // namespace eng
