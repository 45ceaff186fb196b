#pragma once

#include "CanvasWidget.h"
#include "skin/TextItem.h"

#include <array>
#include <vector>

namespace lf3d
{
// One segment of a meter column; each names its own sprite, so a column can change colour
// along its height.
struct MeterSegment
{
    juce::Rectangle<float> rect;
    juce::Image image;
};

// The IN, GR and OUT level columns of a panel, with their captions. Display only: clicks pass
// through. The panel computes the lit counts on every refresh; the input and output columns
// light from the bottom, the gain-reduction column hangs from the top.
class Meters3D : public CanvasWidget
{
public:
    enum Column { inColumn, grColumn, outColumn };

    Meters3D();
    ~Meters3D() override;

    void paint (juce::Graphics&) override;

    int columnSize (Column column) const noexcept { return (int) columns[(size_t) column].size(); }

    // Stores the three counts and repaints, only when one of them differs from what is shown.
    bool setLit (const std::array<int, 3>& counts);

    std::array<std::vector<MeterSegment>, 3> columns; // segment 0 is the bottom one
    std::vector<lfskin::TextItem> captions;
    std::array<int, 3> lit {};
};
} // namespace lf3d
