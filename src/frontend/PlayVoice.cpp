#include "frontend/PlayVoice.h"

#include "platform/core/SceneNode.h"

#include <array>
#include <utility>

using namespace engine;

void PlayVoice::start() { startSequence(Voice(0)); }

TimedSequence PlayVoice::Voice(int line) {
    const std::array<std::pair<Ref<SceneNode>*, float*>, kLines> chain = {{
        {&Sound1, &waitForSound1},
        {&Sound2, &waitForSound2},
        {&Sound3, &waitForSound3},
        {&Sound4, &waitForSound4},
        {&Sound5, &waitForSound5},
        {&Sound6, &waitForSound6},
        {&Sound7, &waitForSound7},
    }};
    const auto& [sound, delay] = chain[static_cast<std::size_t>(line)];
    co_await wait(*delay);
    (*sound)->setActive(true);
    if (line + 1 < kLines) startSequence(Voice(line + 1));
}
