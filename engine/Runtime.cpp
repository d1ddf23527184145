#include "engine/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ads/Ads.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/StorageHealth.h"
#include "engine/platform/ShareSheet.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Script.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Stretch.h"

namespace eng {

Runtime::Runtime(SceneManager scenes, Services services, Platform platform)
    : m_scenes(std::move(scenes)), m_services(std::move(services)), m_platform(std::move(platform)),
      m_scene(std::make_unique<Scene>()), m_fallbackCamera(std::make_unique<Camera>()) {
    if (!m_services.settings) throw std::invalid_argument("Runtime needs a settings store");
    m_scene->attach(*this);
    // The scene already has its runtime here, so a package that builds objects in it can reach the
    // platform.
    if (m_platform.ads) m_platform.ads->attach(m_scene.get());
    // The log is a member that setLog() assigns in place, so this address holds for the runtime's
    // whole life.
    m_scenes.setLog(&m_platform.log);
}

Runtime::~Runtime() {
    // The scene goes first, while the settings, the save queue and the platform still exist for
    // its ending scripts to use.
    m_scene.reset();
    if (m_platform.ads) m_platform.ads->attach(nullptr);
    try {
        flushSaves();  // the last frame's changes, and whatever the scene's scripts saved as they ended
    } catch (...) {
        // Leaving anyway; the disk keeps the last complete save.
    }
}

void Runtime::boot() {
    m_scenes.loadScene(0);
    // Applied at once instead of at a frame's end, so the first step() already has a scene to run.
    m_scenes.applyPending(*m_scene);
}

void Runtime::step(float dtSec) {
    m_platform.clock.advance(dtSec);
    m_playedSec += dtSec;
    Camera& cam = camera();
    cam.setScreenSize(m_screen);
    layOutForScreen(cam);
    m_scene->startPending();
    m_pointer.dispatch(*m_scene, cam);
    m_scene->updateScripts(m_platform.clock.deltaTimeSec);
    m_scene->tickRoutines(m_platform.clock);
    stepScrollViews(*m_scene, m_platform.clock.deltaTimeSec);
    arrangeLayouts(*m_scene);
    tickAnimators(*m_scene, m_platform.clock.deltaTimeSec, reducedMotion());
    m_scene->sweep(m_platform.clock.timeSec);
    if (m_scenes.applyPending(*m_scene)) m_pointer.dropPress();
    // A full or read-only disk fails every try until it is fixed: not sixty tries a second.
    if (!m_savesHeld && m_playedSec >= m_retryAtSec) flushSaves();
}

void Runtime::holdSaves(bool held) {
    m_savesHeld = held;
    if (!held) flushSaves();
}

void Runtime::setFocus(bool hasFocus) {
    m_focus = hasFocus;
    // Scripts hear of the loss before the flush below, so what they save in answer is written with
    // it, even while saves are held.
    m_scene->broadcastFocus(hasFocus);
    if (!hasFocus) {
        m_pointer.cancelHeld();
        flushSaves();
    }
}

void Runtime::flushSaves() {
    try {
        // Both files usually share the data folder: its entry is flushed once for the two renames.
        FolderFlushes folders;
        const Storage storage = m_platform.storage();
        m_services.settings->flush(storage, &folders);
        m_saves.flush(storage, &folders);
        flushFolders(folders, storage);
    } catch (...) {
        m_services.settings->stopSaving();
        m_saves.stop();
        noteSaveOutcome();
        throw;
    }
    noteSaveOutcome();
}

void Runtime::noteSaveOutcome() {
    const WriteFailure* failure = m_services.settings->failure();
    if (!failure) failure = m_saves.failure();
    if (failure) {
        m_platform.storageHealth.setProblem("files", storageProblemText(failure->error));
        m_retryAtSec = m_playedSec + kSaveRetrySec;
        return;
    }
    m_retryAtSec = 0.0;
    const bool stopped = m_saves.stopped() || !m_services.settings->canSave();
    if (stopped && !unsavedFiles().empty())
        m_platform.storageHealth.setProblem("files", "saving stopped after an error");
    else
        m_platform.storageHealth.clearProblem("files");
}

std::vector<std::string> Runtime::unsavedFiles() const {
    std::vector<std::string> lines;
    auto why = [](const WriteFailure* failure) {
        return failure ? storageProblemText(failure->error) : std::string("saving was stopped");
    };
    const SettingsStore& settings = *m_services.settings;
    if (settings.dirty()) lines.push_back(settings.file().string() + " (" + why(settings.failure()) + ")");
    for (const SaveQueue::Unsaved& file : m_saves.unsaved())
        lines.push_back(file.file.string() + " (" + why(file.failure ? &*file.failure : nullptr) + ")");
    return lines;
}

bool Runtime::busy() const { return secondsUntilNextFrame() == 0.0; }

double Runtime::secondsUntilNextFrame() const {
    if (m_scenes.loadPending() || m_pointer.pendingEvents() || m_pointer.held() || scrollViewsMoving(*m_scene)) return 0.0;
    double next = secondsUntilNextDue();
    const auto nearer = [&next](double in) {
        if (in >= 0.0 && (next < 0.0 || in < next)) next = in;
    };
    // A failing save is tried again on time even when nothing else moves.
    if (m_retryAtSec > 0.0) nearer(std::max(0.0, m_retryAtSec - m_playedSec));
    for (Script* s : m_scene->scripts()) {
        if (!s) continue;
        // A script waiting to start counts only where it can start: enabled on an active object.
        if (!s->started() && s->enabled() && s->gameObject().activeInHierarchy()) return 0.0;
        // A routine waiting on a timer needs no frame before it is due.
        nearer(s->routines().secondsUntilWake(m_platform.clock));
        if (next == 0.0) return 0.0;
    }
    m_scene->forEach([&](GameObject& o) {
        if (next == 0.0) return;
        const Animator* a = o.get<Animator>();
        if (!a) return;
        nearer(a->frameIntervalSec());
    }, false);
    return next;
}

double Runtime::secondsUntilNextDue() const {
    const double next = m_scene->nextDestroyAt();
    // An overdue removal is clamped, because a negative result would read as nothing due: due at
    // 12.0 with the clock at 12.5 gives 0.
    return next < 0.0 ? -1.0 : std::max(0.0, next - m_platform.clock.timeSec);
}

void Runtime::dispatchInputNow() {
    if (!m_pointer.pendingEvents()) return;
    Camera& cam = camera();
    cam.setScreenSize(m_screen);
    layOutForScreen(cam);
    m_scene->startPending();  // a scene loaded at the last frame's end starts first, as in step()
    m_pointer.dispatch(*m_scene, cam);
    // What the press changed is written now, as at a frame's end: a word found in the handler is on
    // disk before the page's storage next syncs, not a frame later.
    if (!m_savesHeld && m_playedSec >= m_retryAtSec) flushSaves();
}

void Runtime::setScreenSize(Vec2 pixels) {
    m_screen = pixels;
    camera().setScreenSize(pixels);
}

void Runtime::render(DrawList& out) {
    out.cmds.clear();
    out.clear = DrawList{}.clear;
    out.screenSize = m_screen;
    Camera& cam = camera();
    cam.setScreenSize(m_screen);
    layOutForScreen(cam);
    renderScene(*m_scene, cam, out, m_look.textScale ? m_look.textScale() : 1.0f);
    if (m_look.palette) {
        out.clear = m_look.palette(out.clear);
        for (DrawCmd& cmd : out.cmds) cmd.color = m_look.palette(cmd.color);
    }
}

void Runtime::openUrl(std::string_view url) {
    if (m_platform.urls)
        m_platform.urls->open(url);
    else
        m_platform.log.write("No way to open " + Log::quoted(url) + " on this device");
}

ShareResult Runtime::share(const SharedText& message) {
    return m_platform.shares ? m_platform.shares->share(message) : ShareResult::Failed;
}

ShareResult Runtime::shareOutcome() const {
    return m_platform.shares ? m_platform.shares->copyOutcome() : ShareResult::Failed;
}

void Runtime::layOutForScreen(const Camera& cam) {
    // On a screen of the reference shape every object is laid out as built: nothing to visit. On a
    // taller one, objects made since the last pass (a card, a scene just loaded) are placed too.
    const float extra = cam.extraHeight();
    if (extra == 0.0f && m_laidOutExtra == 0.0f) return;
    applyStretch(*m_scene, extra);
    m_laidOutExtra = extra;
}

Camera& Runtime::camera() {
    // Asked for several times a frame (input, scripts, drawing): remembered until it goes away or hides.
    if (Camera* known = m_camera.get(); known && known->gameObject().activeInHierarchy()) return *known;
    Camera* cam = nullptr;
    m_scene->forEach([&](GameObject& o) {
        if (!cam) cam = o.get<Camera>();
    }, false);
    // The fallback is not remembered, so a camera that appears later is found by the next call.
    if (!cam) return *m_fallbackCamera;
    m_camera = cam->weakAs<Camera>();
    return *cam;
}

}  // namespace eng
