/*
 * Leaves the level for the scene that Game registers as "MainMenu"; the two names must match.
 */
#include "Scripts/backButt.h"

#include "engine/Runtime.h"

void backButt::Back() { runtime().scenes().loadScene("MainMenu"); }
