#pragma once
#include "Scripts/ChildSlot.h"

/// The places in the menu scene that the menu script reads by position (see ChildSlot.h).
namespace menuslots {

// Under each level button ("level<N>"), in this order:
inline constexpr ChildSlot kLevelNumber{0, "number"};  // the number, which the menu writes
inline constexpr ChildSlot kLevelLock{1, "lock"};      // the locked mark, which the menu switches on
inline constexpr ChildSlot kLevelSolved{2, "solved"};  // the solved mark, on for a level won before

}  // namespace menuslots
