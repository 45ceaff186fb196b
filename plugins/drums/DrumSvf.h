#pragma once

#include "dsp/SvfStage.h"

namespace braxo
{
// The strip's filter section: the shared trapezoidal stage, with the drums' own cutoff limit of
// 0.49 x rate so the high cut can still act just below the top of its range at 44.1 kHz.
struct DrumSvf
{
    enum Mode { lowPass = 0, highPass = 1, bell = 2 };

    void prepare (double rate) noexcept
    {
        stage.sampleRate = rate;
        stage.reset();
    }

    void setCoefficients (int newMode, float frequency, float q, float gainDb) noexcept;

    float process (float x, int channel) noexcept { return stage.step (x, channel); }

    SvfStage stage;
    int mode = lowPass;
    float k = 1.4142f;
    float bellMix = 0.0f;
};
} // namespace braxo
