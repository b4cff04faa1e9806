// Writes the common sound bundle: sounds_bundle <output path>.

#include "engine/audio/SoundBundle.h"
#include "engine/storage/Storage.h"
#include "tools/sounds/CommSounds.h"

#include <cstdio>

// Exits with 2 on a wrong argument count, 1 when the write fails and 0 on success, so a calling
// build step can tell them apart.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sounds_bundle OUTPUT\n");
        return 2;
    }
    auto bytes = engine::SoundBundle::write(tools::make_comm_sounds());
    // The bundle is fully built in memory before the output path is touched.
    if (auto written = engine::write_file_atomic(argv[1], bytes); written.is_error()) {
        std::fprintf(stderr, "%s\n", written.error().message.c_str());
        return 1;
    }
    return 0;
}
