#include "Scripts/backButt.h"

#include "Scripts/SceneList.h"
#include "engine/Runtime.h"

void backButt::Back() { runtime().scenes().loadScene(scenelist::kMenuName); }
