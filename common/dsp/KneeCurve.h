#pragma once

// Static curve of the compressors: the gain reduction in dB for a detector level `overDb` above
// the threshold, at `slope` = 1 - 1/ratio, with a quadratic knee `kneeDb` wide centred on the
// threshold. A knee of 0 is a hard knee.
inline float kneeReductionDb (float overDb, float slope, float kneeDb) noexcept
{
    const float half = 0.5f * kneeDb;
    if (overDb > half)
        return slope * overDb;
    if (overDb > -half)
    {
        const float t = overDb + half;
        return slope * (t * t) / (2.0f * kneeDb);
    }
    return 0.0f;
}

// The slope 1 - 1/ratio of a ratio.
inline float slopeFromRatio (float ratio) noexcept
{
    return 1.0f - 1.0f / ratio;
}
