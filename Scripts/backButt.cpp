#include "Scripts/backButt.h"

#include "engine/Runtime.h"

void backButt::Back() { eng::Runtime::get().scenes().loadScene("MainMenu"); }
