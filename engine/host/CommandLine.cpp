/*
 * Turns the argument list into RunOptions and settings in two passes. The first pass only loads
 * settings files; the second reads the flags in order, writing some to RunOptions and others into
 * Settings, where they replace what a file set. Size and headless are then filled in from the
 * settings. The first error ends parsing through TRY or make_error, and settings written up to
 * that point stay written.
 */
#include "engine/host/CommandLine.h"

#include <charconv>
#include <cstring>

namespace engine {

std::string command_line_usage()
{
    return "usage: colorbynumber [options]\n"
           "  --headless          run without a window on a simulated clock\n"
           "  --seconds N         run for N seconds, then quit (headless default 10)\n"
           "  --screenshot FILE   write the last frame as PNG at the end (headless)\n"
           "  --script FILE       timed input for the headless run, one event a line:\n"
           "                      at S tap X Y | down X Y | move X Y | up X Y | wheel X Y DELTA |\n"
           "                      back | screenshot FILE\n"
           "  --data DIR          the app's data folder\n"
           "  --content URL       the content root (http://, https:// or file://)\n"
           "  --server URL        the game server base (sync stays off without one)\n"
           "  --channel NAME      the store channel\n"
           "  --deeplink URL      a deep link the app finds at start\n"
           "  --size WxH          window size in pixels (default 540x960, headless 1080x1920)\n"
           "  --settings FILE     a JSON settings file; flags override it\n"
           "  --verbose           print info lines\n"
           "  --help              this text\n";
}

namespace {

// Accepts exactly two decimal integers around the first 'x', each from 1 to 16384. The outputs may
// already be overwritten when it returns false, so callers must not use them then.
bool parse_size(std::string const& text, int& w, int& h)
{
    auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    auto a = std::from_chars(text.data(), text.data() + x, w);
    auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    // Both numbers must use up their whole part, since from_chars also succeeds on a prefix:
    // "10x20x30" fails because the second number stops at the next 'x'.
    return a.ec == std::errc() && a.ptr == text.data() + x && b.ec == std::errc() && b.ptr == text.data() + text.size()
           && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

} // namespace

Result<RunOptions> parse_command_line(int argc, char const* const* argv, Settings& settings)
{
    RunOptions options;
    // The settings file first, so that flags override it wherever it stands.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--settings") == 0) {
            TRY(settings.load_file(argv[i + 1]));
        }
    }
    // Flags that name a setting, by flag.
    struct Valued {
        char const* flag;
        char const* key;
    };
    static constexpr Valued valued[] = {
        {"--data", "data"},       {"--content", "content"},   {"--server", "server"},
        {"--channel", "channel"}, {"--deeplink", "deeplink"}, {"--package", "package"},
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and advances the loop's own i, so the main loop does not read
        // that value as a flag. It must be called once per flag that has a value; even --settings
        // calls it, only to skip the file name already loaded.
        auto value = [&]() -> Result<std::string> {
            if (i + 1 >= argc)
                return make_error("colorbynumber: " + arg + " needs a value");
            return std::string(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            // Kept as a setting too: what must not reach the desktop in a headless run (the
            // browser) reads it there.
            options.headless = true;
            // Only true is ever written, so without the flag a value from the settings file is
            // left for the check at the end.
            settings.set("headless", true);
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--settings") {
            (void)TRY(value());
        } else if (arg == "--seconds") {
            std::string v = TRY(value());
            double s = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), s);
            // The end-pointer test rejects trailing text: "5s" parses as 5 but stops before the
            // 's'.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || s <= 0)
                return make_error("colorbynumber: --seconds needs a positive number, not '" + v + "'");
            options.seconds = s;
        } else if (arg == "--screenshot") {
            options.screenshot = TRY(value());
        } else if (arg == "--script") {
            options.script = TRY(value());
        } else if (arg == "--size") {
            std::string v = TRY(value());
            if (!parse_size(v, options.width, options.height))
                return make_error("colorbynumber: --size needs WxH, not '" + v + "'");
        } else {
            // For these flags the key is the flag without its dashes, and the value is stored as a
            // string, which the typed getters of Settings convert on reading.
            bool known = false;
            for (auto const& f : valued) {
                if (arg == f.flag) {
                    settings.set(f.key, TRY(value()));
                    known = true;
                }
            }
            // Plain words land here as well, since no positional arguments are accepted.
            if (!known)
                return make_error("colorbynumber: unknown option '" + arg + "' (try --help)");
        }
    }
    // A width of 0 means no --size was given, because parse_size refuses zero. So the flag wins
    // over the setting, and a malformed setting is an error only when it is needed.
    if (!options.width && settings.has("size")) {
        if (!parse_size(settings.get_string("size"), options.width, options.height))
            return make_error("colorbynumber: the setting \"size\" needs WxH");
    }
    // This can only switch headless on. It lets a settings file ask for it without the flag, and a
    // false there does not undo --headless, which has already overwritten the setting.
    if (settings.get_bool("headless", false))
        options.headless = true;
    return options;
}

} // namespace engine
