#include "engine/io/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

namespace eng {

namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

// Held by shared_ptr so write() can call the sink outside the lock: a sink that logs must not deadlock.
std::shared_ptr<const Log::Sink>& currentSink() {
    static std::shared_ptr<const Log::Sink> sink;
    return sink;
}

void writeToStderr(std::string_view line) {
    // One fwrite per line keeps lines from concurrent threads from interleaving mid-line.
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line);
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

void Log::write(std::string_view line) {
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard lock(sinkMutex());
        sink = currentSink();
    }
    if (sink) {
        (*sink)(line);
    } else {
        writeToStderr(line);
    }
}

void Log::setSink(Sink sink) {
    auto next = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard lock(sinkMutex());
    currentSink() = std::move(next);
}

}  // namespace eng
