/*
 * Loads the video module on demand and wraps its backend in Result-based calls. open() gets the
 * maker function through create_function(), which searches for the module once and remembers the
 * outcome, and then creates a backend for the url. next_frame() lets that backend write straight
 * into a VideoFrame's image through the frame_pixels() callback. Until an open succeeds there is
 * no backend, and the reading calls return an error.
 */
#include "engine/media/VideoDecoder.h"

#include "engine/media/VideoBackend.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::media {

namespace {

// The module, opened once per run on the first open(); it stays loaded to the end.
struct Module {
    std::mutex mutex;
    CreateVideoBackend create = nullptr;
    bool tried = false;
    std::string error;
};

Module& module()
{
    static Module s_module;
    return s_module;
}

// The lock covers the whole search, so decoders opening on several threads load the module once. A
// failure is remembered as well: later calls get the same error without looking again.
Result<CreateVideoBackend> create_function()
{
    Module& m = module();
    std::lock_guard lock(m.mutex);
    if (m.create)
        return m.create;
    if (m.tried)
        return make_error(m.error);
    m.tried = true;
    // Beside the executable, or one folder up for the programs of the tests and benchmarks.
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::filesystem::path> places;
    // For /app/bin/game this tries /app/bin first and then /app.
    if (!ec)
        places = {exe.parent_path() / kVideoModuleFile, exe.parent_path().parent_path() / kVideoModuleFile};
    // This message stands if no candidate exists; a file that is found but does not load replaces
    // it with its own reason.
    m.error = "VideoDecoder: the video module " + std::string(kVideoModuleFile) + " is not beside the app";
    for (auto const& place : places) {
        if (!std::filesystem::exists(place, ec))
            continue;
        auto opened = VideoDecoder::open_module(place);
        if (opened.is_ok()) {
            m.create = *opened;
            return m.create;
        }
        m.error = opened.error().message;
    }
    return make_error(m.error);
}

// The backend hands back the owner pointer given to next_frame(), here the VideoFrame being
// filled. The rows belong to its image, so the backend must not free them.
uint8_t* frame_pixels(void* owner, int w, int h)
{
    auto* frame = static_cast<VideoFrame*>(owner);
    frame->image = Image(w, h);
    return reinterpret_cast<uint8_t*>(frame->image.data());
}

} // namespace

struct VideoDecoder::State {
    std::unique_ptr<VideoBackend> backend;
    bool ended = false;
};

VideoDecoder::VideoDecoder() : m(std::make_unique<State>()) {}
VideoDecoder::~VideoDecoder() = default;

Result<CreateVideoBackend> VideoDecoder::open_module(std::filesystem::path const& file)
{
    // RTLD_NOW makes unresolved functions fail here rather than in the middle of decoding, and
    // RTLD_LOCAL keeps the module's symbols from serving libraries loaded later.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        char const* why = dlerror();
        return make_error("VideoDecoder: cannot load the video module " + file.string() + ": "
                          + (why ? why : "unknown error"));
    }
    auto create = reinterpret_cast<CreateVideoBackend>(dlsym(handle, kVideoModuleEntry));
    if (!create) {
        dlclose(handle);
        return make_error("VideoDecoder: " + file.string() + " is no video module (it lacks " + kVideoModuleEntry
                          + ")");
    }
    // The handle is not closed, since the returned function lives in the module.
    return create;
}

Result<void> VideoDecoder::open(std::string const& url, std::atomic<bool> const* interrupt)
{
    // Whatever was open before is dropped first, even if this open fails.
    m = std::make_unique<State>();
    auto create = create_function();
    if (create.is_error())
        return create.release_error();
    m->backend.reset((*create)());
    std::string error;
    if (!m->backend->open(url, interrupt, error)) {
        m->backend.reset();
        return make_error(error);
    }
    return {};
}

Result<VideoFrame> VideoDecoder::next_frame()
{
    if (!m->backend)
        return make_error("VideoDecoder: not open");
    VideoFrame out;
    std::string error;
    switch (m->backend->next_frame(frame_pixels, &out, out.time, error)) {
    case VideoBackend::Next::Frame:
        return out;
    // The end comes back as an error too; at_end() tells it from a real failure.
    case VideoBackend::Next::End:
        m->ended = true;
        return make_error("VideoDecoder: end of stream");
    case VideoBackend::Next::Failed:
        break;
    }
    return make_error(error);
}

bool VideoDecoder::at_end() const { return m->ended; }

Result<void> VideoDecoder::rewind()
{
    if (!m->backend)
        return make_error("VideoDecoder: not open");
    std::string error;
    if (!m->backend->rewind(error))
        return make_error(error);
    // Cleared only after a successful rewind, so a failed one leaves at_end() as it was.
    m->ended = false;
    return {};
}

int VideoDecoder::width() const { return m->backend ? m->backend->width() : 0; }
int VideoDecoder::height() const { return m->backend ? m->backend->height() : 0; }
double VideoDecoder::frame_rate() const { return m->backend ? m->backend->frame_rate() : 30; }

} // namespace engine::media
