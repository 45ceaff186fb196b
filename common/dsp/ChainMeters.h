#pragma once

#include "dsp/Limiter.h"
#include "dsp/MeterSlots.h"

#include <array>

// Bass, vocals and guitars meter alike: slots 0 to 2 hold their chain's three gain reductions,
// then come the limiter's gain reduction, the two output peaks and the input peak.
enum ChainMeterSlot
{
    chainGr0,
    chainGr1,
    chainGr2,
    chainLimiterGr,
    chainOutputPeakLeft,
    chainOutputPeakRight,
    chainInputPeak,
    numChainMeterSlots
};

using ChainMeterSlots = MeterSlots<numChainMeterSlots>;

// The end of a block, in slot order. A limiter that processed one channel reports its peak to
// both output slots.
inline void raiseChainMeters (ChainMeterSlots& meters, const std::array<float, 3>& chainGainReductions,
                              const Limiter::Result& limited, int limiterChannels) noexcept
{
    raiseMeter (meters[chainGr0], chainGainReductions[0]);
    raiseMeter (meters[chainGr1], chainGainReductions[1]);
    raiseMeter (meters[chainGr2], chainGainReductions[2]);
    raiseMeter (meters[chainLimiterGr], limited.gainReductionDb);
    raiseMeter (meters[chainOutputPeakLeft], limited.peakLeft);
    raiseMeter (meters[chainOutputPeakRight], limiterChannels == 1 ? limited.peakLeft : limited.peakRight);
}
