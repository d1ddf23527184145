/*
 * Hides the popup by deactivating its own object, and opens a page whose address comes from the
 * build configuration.
 */
#include "Scripts/helpCanvas.h"

#include "Scripts/BuildConfig.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

void helpCanvas::deactiveCanvas() { gameObject().setActive(false); }

void helpCanvas::openApp() { runtime().openUrl(buildconfig::otherGamePageUrl); }
