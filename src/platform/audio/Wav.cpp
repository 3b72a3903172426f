/*
 * Writes a 44-byte RIFF header and then the samples, byte by byte through put(). The sizes in the
 * header are worked out from the sample count first, so nothing has to be patched afterwards.
 */
#include "platform/audio/Wav.h"

#include <fstream>

namespace engine {

namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kFormatChunkBytes = 16;
constexpr std::uint32_t kHeaderBytesAfterSize = 36;  // "WAVE", the format chunk, the data chunk's header

// WAV is little-endian whatever the machine.
void put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xffu));
}

}  // namespace

bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int sampleRate,
              int channels) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    // The vector counts the values of all channels: 100 stereo frames are 200 values, so 400 data
    // bytes and a RIFF size of 436.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    const auto frameBytes = static_cast<std::uint32_t>(channels) * (kBitsPerSample / 8);
    out.write("RIFF", 4);
    put(out, kHeaderBytesAfterSize + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, kFormatChunkBytes, 4);
    put(out, kPcmFormat, 2);
    put(out, static_cast<std::uint32_t>(channels), 2);
    put(out, static_cast<std::uint32_t>(sampleRate), 4);
    put(out, static_cast<std::uint32_t>(sampleRate) * frameBytes, 4);
    put(out, frameBytes, 2);
    put(out, kBitsPerSample, 2);
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (std::int16_t s : samples) put(out, static_cast<std::uint16_t>(s), 2);
    // Flushing first brings out an error still hidden in the buffer, such as a full disk.
    return static_cast<bool>(out.flush());
}

}  // namespace engine
