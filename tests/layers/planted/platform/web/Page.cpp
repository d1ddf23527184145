#include "platform/Devices.h"
#include "platform/sdl/Window.h"
