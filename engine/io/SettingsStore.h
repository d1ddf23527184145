#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/AtomicFile.h"

namespace eng {

/// Integer values under text keys, kept in one small text file. A set only marks the store changed;
/// flush() rewrites the file atomically (the runtime calls it once a frame, at scene changes, focus
/// loss and exit, with the platform's storage; the destructor writes what is left with a default
/// Storage). A damaged file is moved aside and logged, and the store starts empty, so play always goes on.
class SettingsStore {
public:
    using Values = std::map<std::string, int, std::less<>>;

    /// Loads the file now, logging a damaged one to `log`; a missing file is an empty store. Without
    /// `mayRepair` (another program owns the folder) a damaged file is left where it is and nothing is saved.
    /// With `previous`, every write first keeps the file it replaces there (atomically, as a second name
    /// for the same bytes where the file system allows): a damaged file then falls back to that
    /// generation, logged, and only when both are damaged does the store start empty.
    explicit SettingsStore(std::filesystem::path file, const Log& log = {}, bool mayRepair = true,
                           std::filesystem::path previous = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool has(std::string_view key) const;
    int getInt(std::string_view key, int fallback = 0) const;
    /// Stores the value (brought into its range, see setRange); the file follows at the next flush.
    void setInt(std::string_view key, int value);
    /// From now on `key` holds only values from lo to hi: a stored one outside is brought in now
    /// (logged to `log`), and so is every later set. A checksum says the file is whole, not that the
    /// game wrote it.
    void setRange(std::string_view key, int lo, int hi, const Log& log);
    const Values& all() const { return m_values; }
    const std::filesystem::path& file() const { return m_file; }

    /// Rewrites the file if anything changed since the last write that worked. A failed write keeps
    /// the values in memory, logs once until a write works again, and is retried at the next flush.
    /// Returns whether the file now holds every value. A write that throws stops all saving.
    /// With `later`, the folder flush is left to the caller (the runtime flushes it once a frame).
    bool flush(const Storage& storage, FolderFlushes* later = nullptr);
    bool dirty() const { return m_dirty; }
    /// Why the last write failed, while the file still lacks values; nullptr when it holds them all or
    /// no write has failed.
    const WriteFailure* failure() const { return m_failure ? &*m_failure : nullptr; }
    /// False once saving stopped for good (stopSaving(), or a damaged file that could not be kept aside).
    bool canSave() const { return m_canSave; }
    /// No write from now on (the run broke off mid-save and what is on disk is the last good state).
    void stopSaving() { m_canSave = false; }

    /// The file's text for these values: the only form parse() accepts.
    static std::string format(const Values& values);
    /// Fills values from a file's text, or returns why the text is not a whole, intact settings file
    /// in the exact form format() writes.
    static std::optional<std::string> parse(std::string_view text, Values& values);

    /// The largest settings file that is read; anything bigger is treated as damaged.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

private:
    void load(const Log& log, bool mayRepair);
    void keepPrevious(const Storage& storage, FolderFlushes* later);

    std::filesystem::path m_file;
    std::filesystem::path m_previous;  // empty: no second generation
    Values m_values;
    std::map<std::string, std::pair<int, int>, std::less<>> m_ranges;
    std::optional<std::string> m_onDisk;  // the file's text as last read or written whole
    bool m_keepPrevious = true;            // false: a damaged previous file that could not be moved aside
    // False when a damaged file could not be moved aside (saving would then destroy it) or after stopSaving().
    bool m_canSave = true;
    bool m_dirty = false;
    std::optional<WriteFailure> m_failure;  // the last write failed and was logged
};

}  // namespace eng
