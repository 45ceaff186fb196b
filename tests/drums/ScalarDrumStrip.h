/*
 * Models the drum strip one sample at a time in double precision: a polarity flip, optional low
 * and high cuts and a mid bell, then a low-band tail shaper and a high-band tamer on each channel,
 * then a compressor shared by both channels with automatic make-up gain. The constructor turns the
 * settings and time constants into filter and envelope coefficients once. process() carries all
 * filter and envelope state across calls, so successive calls continue one signal. The settings
 * have no setter, so other settings need a new object.
 */
#pragma once

#include "DrumSettings.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The drum strip's algorithm one sample at a time in double precision, for settings that hold
// from the first sample (no ramps): the reference the run-wise float strip is measured against.
namespace drumtest
{
class ScalarDrumStrip
{
public:
    // tailReleaseMs sets the slow release of the tail detector, and compAttackMs and compReleaseMs
    // set the gain-reduction timing outside slam mode. Every other time is fixed here. Filter and
    // envelope state starts at zero and is never reset.
    ScalarDrumStrip (const braxo::DrumSettings& s, double sampleRate, double tailReleaseMs, double compAttackMs,
                     double compReleaseMs)
        : settings (s), rate (sampleRate)
    {
        // Each cut is two cascaded second-order sections with different Q, which gives a
        // fourth-order slope.
        lowCut[0].set (highPass, s.lowCut, 0.5412, 0.0, rate);
        lowCut[1].set (highPass, s.lowCut, 1.3066, 0.0, rate);
        highCut[0].set (lowPass, s.highCut, 0.5412, 0.0, rate);
        highCut[1].set (lowPass, s.highCut, 1.3066, 0.0, rate);
        // The bell is set up even when mid is near zero; process() then skips it.
        bell.set (bellMode, s.midFreq, 0.9, s.mid, rate);
        tailBand.set (lowPass, s.tightFreq, 0.7071, 0.0, rate);
        tameBand.set (highPass, s.smoothFreq, 0.7071, 0.0, rate);

        // Millisecond times become one-pole coefficients: for example, 25 ms at 48 kHz gives
        // exp(-1/1200), about 0.99917.
        tailAttack = coefficient (0.5);
        tailFastRelease = coefficient (25.0);
        tailSlowRelease = coefficient (tailReleaseMs);
        tameAttack = coefficient (0.3);
        tameRelease = coefficient (60.0);
        levelAttack = coefficient (0.1);
        // In slam mode the ratio is fixed at 20 and the threshold falls from -6 dB at comp 0 to
        // -40 dB at comp 1.
        if (s.slam)
        {
            threshold = -6.0 - 34.0 * s.comp;
            ratio = 20.0;
            knee = 3.0;
            grAttack = coefficient (0.3);
            grRelease = coefficient (45.0);
            levelRelease = coefficient (30.0);
        }
        else
        {
            // Otherwise comp sets both values: comp 0.5 gives a threshold of -15 dB and a ratio of
            // 4, with a 6 dB knee.
            threshold = -30.0 * s.comp;
            ratio = 4.0 * s.comp + 2.0;
            knee = 6.0;
            grAttack = coefficient (compAttackMs);
            grRelease = coefficient (compReleaseMs);
            levelRelease = coefficient (60.0);
        }
        // Power and make-up smoothing use fixed time constants of 0.4 s and 0.3 s, whatever the
        // settings.
        powerCoefficient = std::exp (-1.0 / (0.4 * rate));
        makeUpCoefficient = std::exp (-1.0 / (0.3 * rate));
    }

    // Both channels in place.
    void process (std::vector<double> (&x)[2])
    {
        const double t = settings.tight, s = settings.smooth;
        const bool tailOn = t > 0.0005, tameOn = s > 0.0005, compOn = settings.comp > 0.0005;
        // For smooth 0.2, the band gets a base cut of -1.2 dB, a threshold of 10^(-20.4/20) and an
        // exponent of 0.5. Above the threshold, the gain therefore follows the square root of
        // threshold over envelope.
        const double tameBase = std::pow (10.0, -6.0 * s / 20.0);
        const double tameThreshold = std::pow (10.0, ((1.0 - s) * 12.0 - 30.0) / 20.0);
        const double tameExponent = 1.0 - 1.0 / (5.0 * s + 1.0);
        // The floor limits how far the low band can be pulled down: -24 dB times tight, so -9.6 dB
        // at tight 0.4.
        const double tailFloor = std::pow (10.0, -24.0 * t / 20.0);

        // x[1] must hold at least as many samples as x[0]; if x[0] is empty, nothing happens.
        for (size_t i = 0; i < x[0].size(); ++i)
        {
            double peak = 0.0, sum = 0.0;
            for (int c = 0; c < 2; ++c)
            {
                double y = (settings.phase ? -1.0 : 1.0) * x[c][i];
                // The thresholds of 20.5 Hz and 21999 Hz bypass the cuts at the ends of their
                // ranges, so a lowCut of 20 Hz, or a highCut of 21999 Hz or more, passes
                // unfiltered.
                if (settings.lowCut > 20.5f)
                    y = lowCut[1].run (lowCut[0].run (y, c), c);
                if (settings.highCut < 21999.0f)
                    y = highCut[1].run (highCut[0].run (y, c), c);
                if (std::abs (settings.mid) > 0.01f)
                    y = bell.run (y, c);

                // The band splitters run whether or not their stage is on, so their state always
                // tracks the signal. When a stage is off, y is left as it was.
                const double low = tailBand.run (y, c);
                if (tailOn)
                {
                    fast[c] = follow (fast[c], std::abs (low), tailAttack, tailFastRelease);
                    slow[c] = follow (slow[c], std::abs (low), tailAttack, tailSlowRelease);
                    // r compares the fast envelope with the slow one. When the fast envelope falls
                    // below the slow one, r drops under 1 and the low band is scaled by
                    // r^(2.5·tight), but never below the floor. A slow envelope under 1e-6 counts
                    // as no reduction.
                    const double r = slow[c] > 1.0e-6 ? std::clamp (fast[c] / slow[c], 0.0, 1.0) : 1.0;
                    // Only the low band is scaled; y - low keeps the rest of the signal unchanged.
                    y = (y - low) + std::max (std::pow (r, 2.5 * t), tailFloor) * low;
                }

                const double high = tameBand.run (y, c);
                if (tameOn)
                {
                    tame[c] = follow (tame[c], std::abs (high), tameAttack, tameRelease);
                    // Above the threshold, the gain falls as (threshold/envelope)^exponent on top
                    // of the base cut; below it, only the base cut applies.
                    const double g = tame[c] > tameThreshold ? std::pow (tameThreshold / tame[c], tameExponent) * tameBase
                                                             : tameBase;
                    y = (y - high) + g * high;
                }

                x[c][i] = y;
                // The peak and the summed power are taken across both channels after the band
                // stages, and they feed one shared detector.
                peak = std::max (peak, std::abs (y));
                sum += y * y;
            }

            // With comp off, the level, gain-reduction and make-up state are not advanced and no
            // gain is applied.
            if (! compOn)
                continue;
            // The detector follows the stereo peak in dB, floored at 1e-9 (-180 dB).
            levelDb = follow (levelDb, 20.0 * std::log10 (std::max (1.0e-9, peak)), levelAttack, levelRelease);
            const double over = levelDb - threshold, slope = 1.0 - 1.0 / ratio;
            // The soft knee is quadratic within half a knee of the threshold and meets the
            // straight line at its top edge. With ratio 4 and knee 6, an over of 0 dB gives 0.75 ×
            // 9 / 12 = 0.5625 dB, and an over of 3 dB gives 2.25 dB from both branches.
            const double target = over > knee / 2.0    ? slope * over
                                  : over > -knee / 2.0 ? slope * (over + knee / 2.0) * (over + knee / 2.0) / (2.0 * knee)
                                                       : 0.0;
            grDb = follow (grDb, target, grAttack, grRelease);
            const double grGain = std::pow (10.0, -grDb / 20.0);
            // Input power and reduced output power are smoothed alike, so their ratio measures the
            // level lost to gain reduction.
            inPower = (inPower - sum) * powerCoefficient + sum;
            outPower = (outPower - sum * grGain * grGain) * powerCoefficient + sum * grGain * grGain;
            if (inPower > 1.0e-7)
            {
                // Make-up is the square root of that power ratio, never below 1 nor above 40
                // (about 32 dB). During near-silence it holds its last value.
                const double q = std::sqrt (inPower / (outPower + 1.0e-12));
                const double wanted = q < 1.0 ? 1.0 : std::min (q, 40.0);
                makeUp = (makeUp - wanted) * makeUpCoefficient + wanted;
            }
            // Both channels get the same gain.
            for (int c = 0; c < 2; ++c)
                x[c][i] *= makeUp * grGain;
        }
    }

private:
    enum Mode { lowPass, highPass, bellMode };

    struct Section
    {
        // The frequency is clamped to between 10 Hz and 0.49·rate before prewarping with tan(pi f
        // / rate), which keeps the tangent finite. For the bell, a = 10^(gain/40) divides the
        // damping and bellMix = (a²-1)k adds the band back, so 0 dB gives bellMix 0 and a plain
        // pass.
        void set (Mode newMode, double frequency, double q, double gainDb, double rate)
        {
            mode = newMode;
            const double f = frequency < 10.0 ? 10.0 : std::min (frequency, 0.49 * rate);
            const double g = std::tan (3.141592653589793 * f / rate);
            const double a = mode == bellMode ? std::pow (10.0, gainDb / 40.0) : 1.0;
            k = 1.0 / (a * q);
            bellMix = (a * a - 1.0) * k;
            a1 = 1.0 / (1.0 + g * (g + k));
            a2 = g * a1;
            a3 = g * a2;
        }

        // This is one trapezoidal state-variable step for channel c. ic1 and ic2 hold that
        // channel's two integrator states, and each is updated as twice the new output minus its
        // old value. The high-pass output is the input minus the damped band output and the low
        // output.
        double run (double x, int c)
        {
            const double d = x - ic2[c];
            const double bp = a1 * ic1[c] + a2 * d;
            const double lp = ic2[c] + a2 * ic1[c] + a3 * d;
            ic1[c] = 2.0 * bp - ic1[c];
            ic2[c] = 2.0 * lp - ic2[c];
            return mode == lowPass ? lp : (mode == highPass ? x - k * bp - lp : x + bellMix * bp);
        }

        Mode mode = lowPass;
        double k = 1.0, bellMix = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
        double ic1[2] = { 0.0, 0.0 }, ic2[2] = { 0.0, 0.0 };
    };

    // A one-pole follower: it uses attack when v is above the held value and release otherwise. A
    // coefficient near 1 moves slowly.
    static double follow (double held, double v, double attack, double release)
    {
        return (held - v) * (v > held ? attack : release) + v;
    }

    // Times are clamped to at least 0.01 ms, so the exponent stays finite.
    double coefficient (double ms) const { return std::exp (-1.0 / (std::max (0.01, ms) * 0.001 * rate)); }

    braxo::DrumSettings settings;
    double rate;
    Section lowCut[2], highCut[2], bell, tailBand, tameBand;
    double tailAttack, tailFastRelease, tailSlowRelease, tameAttack, tameRelease;
    double threshold, ratio, knee, grAttack, grRelease, levelAttack, levelRelease;
    double powerCoefficient, makeUpCoefficient;
    // The envelopes start at zero, the level detector at -120 dB and make-up at unity, so
    // processing begins with no gain reduction.
    double fast[2] = { 0.0, 0.0 }, slow[2] = { 0.0, 0.0 }, tame[2] = { 0.0, 0.0 };
    double levelDb = -120.0, grDb = 0.0, inPower = 0.0, outPower = 0.0, makeUp = 1.0;
};
} // namespace drumtest
