/*
 * Converts between WAV bytes and interleaved 16-bit samples. Decoding walks the chunks, notes the
 * format and where the data lies, and converts only after the walk, so the two chunks may come in
 * either order. Encoding writes a fixed 44-byte header and then the samples. The small helpers
 * read and write little-endian byte by byte, whatever the host's byte order or the data's
 * alignment.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

namespace engine {

AudioClip::AudioClip(std::string name, int sample_rate, int channels, std::vector<int16_t> samples)
    : m_name(std::move(name)), m_sample_rate(sample_rate), m_channels(channels), m_samples(std::move(samples))
{}

namespace {

uint32_t read_u32(uint8_t const* p)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more never lands in the sign
    // bit of an int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t read_u16(uint8_t const* p) { return uint16_t(p[0] | p[1] << 8); }

void put_u32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
void put_u16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put_tag(std::vector<uint8_t>& out, char const* tag) { out.insert(out.end(), tag, tag + 4); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

} // namespace

Result<std::shared_ptr<AudioClip>> decode_wav(std::span<uint8_t const> bytes, std::string name)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return make_error("Wav: " + name + " is not a RIFF WAVE file");
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    bool have_format = false;
    std::span<uint8_t const> data;
    bool have_data = false;
    size_t pos = 12;
    // Fewer than 8 bytes left cannot hold a chunk header and are ignored.
    while (pos + 8 <= bytes.size()) {
        uint8_t const* chunk = bytes.data() + pos;
        uint32_t size = read_u32(chunk + 4);
        size_t body = pos + 8;
        // The loop condition keeps body within the file, so the subtraction cannot wrap, and no
        // sum with an untrusted size is needed.
        if (size > bytes.size() - body)
            return make_error("Wav: a chunk of " + name + " runs past the end of the file");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16)
                return make_error("Wav: the format chunk of " + name + " is too short");
            format = read_u16(bytes.data() + body);
            channels = read_u16(bytes.data() + body + 2);
            rate = read_u32(bytes.data() + body + 4);
            bits = read_u16(bytes.data() + body + 14);
            // An extensible chunk too short to hold the sub-format keeps its 0xFFFE and is refused
            // below as not PCM.
            if (format == kFormatExtensible && size >= 26)
                format = read_u16(bytes.data() + body + 24); // the sub-format's first two bytes
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = bytes.subspan(body, size);
            have_data = true;
        }
        // Unknown chunks are skipped here too. A size of 5 moves on 6 bytes; if the last pad byte
        // is absent, pos passes the end and the loop stops.
        pos = body + size + (size & 1); // chunks are padded to even sizes
    }
    if (!have_format || !have_data)
        return make_error("Wav: " + name + " lacks its format or data chunk");
    if (format != kFormatPcm)
        return make_error("Wav: " + name + " is not PCM");
    if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate < 1000 || rate > 384000)
        return make_error("Wav: " + name + " has an unsupported layout");
    size_t sample_bytes = bits / 8;
    size_t count = data.size() / sample_bytes;
    // Drops a partial last frame: 10 bytes of 16-bit stereo hold 5 samples, of which 4 are kept.
    count -= count % channels;
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        if (bits == 16)
            samples[i] = int16_t(read_u16(data.data() + 2 * i));
        else
            samples[i] = int16_t((int(data[i]) - 128) << 8);
    }
    return std::make_shared<AudioClip>(std::move(name), int(rate), int(channels), std::move(samples));
}

std::vector<uint8_t> encode_wav(std::span<int16_t const> samples, int sample_rate, int channels)
{
    std::vector<uint8_t> out;
    uint32_t data_size = uint32_t(samples.size() * 2);
    out.reserve(44 + data_size);
    put_tag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
    put_u32(out, 36 + data_size);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, kFormatPcm);
    put_u16(out, uint16_t(channels));
    put_u32(out, uint32_t(sample_rate));
    // Bytes per second: 44100 Hz stereo gives 176400.
    put_u32(out, uint32_t(sample_rate * channels * 2));
    put_u16(out, uint16_t(channels * 2));
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_size);
    // Two bytes per sample keep the data chunk even, so no pad byte follows.
    for (int16_t s : samples)
        put_u16(out, uint16_t(s));
    return out;
}

} // namespace engine
