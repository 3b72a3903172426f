/*
 * Plays a chain of timed activations: start launches index 0, and each Voice run waits, activates
 * its node and launches the next index as a new sequence. The waits therefore add up: with 1 and 2
 * seconds in the first two, the second node appears about 3 seconds after start.
 */
#include "frontend/PlayVoice.h"

#include "platform/core/SceneNode.h"

#include <array>
#include <utility>

using namespace engine;

const engine::Linkable<PlayVoice> PlayVoice::links{
    {engine::field("Sound1", &PlayVoice::Sound1),
     engine::field("waitForSound1", &PlayVoice::waitForSound1),
     engine::field("Sound2", &PlayVoice::Sound2),
     engine::field("waitForSound2", &PlayVoice::waitForSound2),
     engine::field("Sound3", &PlayVoice::Sound3),
     engine::field("waitForSound3", &PlayVoice::waitForSound3),
     engine::field("Sound4", &PlayVoice::Sound4),
     engine::field("waitForSound4", &PlayVoice::waitForSound4),
     engine::field("Sound5", &PlayVoice::Sound5),
     engine::field("waitForSound5", &PlayVoice::waitForSound5),
     engine::field("Sound6", &PlayVoice::Sound6),
     engine::field("waitForSound6", &PlayVoice::waitForSound6),
     engine::field("Sound7", &PlayVoice::Sound7),
     engine::field("waitForSound7", &PlayVoice::waitForSound7)},
    {}};

void PlayVoice::start() { startSequence(Voice(0)); }

TimedSequence PlayVoice::Voice(int line) {
    // Holds pointers to the fields rather than copies; the order of the rows is the order of the
    // lines.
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
    // Index 6 gives 7 < 7, which is false, so the chain ends after the seventh node.
    if (line + 1 < kLines) startSequence(Voice(line + 1));
}
