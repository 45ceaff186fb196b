/*
 * Times the vocal chain under the four shared loads. Gliding moves LOW to 260 Hz, and from
 * everything upward de-ess, control and push are added to the shared EQ load.
 */
#include "VocalChain.h"
#include "support/ChainBench.h"

namespace
{
bvox::VocalsSettings settingsFor (int load, int block)
{
    auto s = chainbench::eqLoad<bvox::VocalsSettings> (load, block, 260.0f);
    if (load >= chainbench::everything)
    {
        s.deEss = 0.5f;
        s.control = 0.6f;
        s.push = 0.5f;
        s.pushMode = 1;
    }
    return s;
}
} // namespace

// The vocal chain at 48 kHz on stereo blocks of 512.
static void vocalChain (benchmark::State& state)
{
    chainbench::processBlocks<bvox::VocalChain> (state, settingsFor);
}
BENCHMARK (vocalChain)->DenseRange (0, 3)->ArgName ("load");
