// The board's nested record and its saving: the level's progress file holds the found flags and the
// score as a `<Board>+PlayerData` record (Scripts/ProgressFile.h).
#include <optional>
#include <utility>

#include "Scripts/LettersBoard.h"

LettersBoard::PlayerData::PlayerData(const LettersBoard& player)
    : bools(static_cast<std::size_t>(player.definition().rows), false), score(player.score) {
    const std::vector<bool>& flags = player.found.flags();
    for (std::size_t i = 0; i < bools.size() && i < flags.size(); ++i) bools[i] = flags[i];
}

void LettersBoard::SaveSystem::SavePlayer(const LettersBoard& player) {
    if (!player.progressWritable) return;  // a damaged file that could not be kept aside stays as it is
    PlayerData data(player);
    progress::save(player.runtime(), player.definition().fileClass, {data.bools, data.score});
}

std::optional<LettersBoard::PlayerData> LettersBoard::SaveSystem::LoadPlayer(LettersBoard& player) {
    const BoardDefinition& d = player.definition();
    progress::Loaded loaded = progress::load(player.runtime(), d.fileClass, static_cast<std::size_t>(d.rows),
                                             player.words.size());
    player.progressWritable = loaded.writable;
    if (!loaded.record) return std::nullopt;
    // Saved now, not at the next word: else the next start would find the damage again and start empty.
    if (loaded.repaired && loaded.writable) progress::save(player.runtime(), d.fileClass, *loaded.record);
    return PlayerData(std::move(*loaded.record));
}
