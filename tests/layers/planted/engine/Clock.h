#pragma once
#include "engine/Log.h"
#include "Scripts/Board.h"
