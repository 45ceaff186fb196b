/*
 * Times the guitar chain under the four shared loads; from everything upward chug, deHarsh and
 * compress are added to the shared EQ load, and gliding moves LOW to 160 Hz.
 */
#include "GuitarChain.h"
#include "support/ChainBench.h"

namespace
{
bgtr::GuitarSettings settingsFor (int load, int block)
{
    auto s = chainbench::eqLoad<bgtr::GuitarSettings> (load, block, 160.0f);
    if (load >= chainbench::everything)
    {
        s.chug = 0.5f;
        s.deHarsh = 0.6f;
        s.compress = 0.5f;
    }
    return s;
}
} // namespace

// The guitar chain at 48 kHz on stereo blocks of 512.
static void guitarChain (benchmark::State& state)
{
    chainbench::processBlocks<bgtr::GuitarChain> (state, settingsFor);
}
BENCHMARK (guitarChain)->DenseRange (0, 3)->ArgName ("load");
