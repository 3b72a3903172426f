#pragma once
// Writes 16-bit PCM as a WAV file, so the generated clips can be listened to
// and looked at outside the game (fps-game --dump-sounds DIR).

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// False when the file cannot be written.
bool writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int sampleRate,
              int channels = 1);

}  // namespace engine
