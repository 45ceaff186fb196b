/*
 * Turns a mode, cutoff, Q and bell gain into the shared stage's coefficients and output mix,
 * prewarping the cutoff with tan.
 */
#include "DrumSvf.h"

#include <cmath>

namespace braxo
{
void DrumSvf::setCoefficients (int newMode, float frequency, float q, float gainDb) noexcept
{
    mode = newMode;
    const double rate = stage.sampleRate;
    // Cutoffs below 10 Hz become 10 Hz and high ones stop at 0.49 x rate: at 44.1 kHz, 22000 Hz
    // becomes 21609 Hz.
    const double f = frequency < 10.0f ? 10.0 : std::fmin ((double) frequency, 0.49 * rate);
    const auto g = (float) std::tan (3.141592653589793 * f / rate);

    // a squared is the bell's linear gain, so +6 dB gives an a of about 1.41.
    const float a = mode == bell ? (float) std::pow (10.0, (double) gainDb / 40.0) : 1.0f;
    k = mode == bell ? 1.0f / (a * q) : 1.0f / q;
    bellMix = mode == bell ? (a * a - 1.0f) * k : 0.0f;

    stage.a1 = 1.0f / (1.0f + g * (g + k));
    stage.a2 = g * stage.a1;
    stage.a3 = g * stage.a2;

    if (mode == highPass)
        stage.setHighPassMix (k);
    else if (mode == bell)
        stage.setMix (1.0f, bellMix, 0.0f);
    else
        stage.setLowPassMix();
}
} // namespace braxo
