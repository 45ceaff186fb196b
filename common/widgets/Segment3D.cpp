/*
 * Builds a row of selectable cells from the layout's "segments" entry and binds it to a parameter
 * through a ParameterAttachment. The attachment's callback sets selected to the rounded parameter
 * value and repaints. mouseDown sends the index of the hit cell back as one complete gesture.
 * paint draws the selected cell with the on sprite and the selected colour, and every other cell
 * with the off sprite and the dim colour. Without the parameter the row only draws.
 */
#include "Segment3D.h"
#include "skin/EmbeddedAssets.h"
#include "skin/LayoutValues.h"
#include "skin/SkinLayout.h"

namespace lf3d
{
Segment3D::Segment3D (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                      const juce::String& layoutId)
{
    const auto entry = lfskin::findLayoutItem ("segments", layoutId);

    const auto& sprites = entry["cell_sprites"];

    // Element 0 is the off sprite and element 1 the on sprite; without an array both stay invalid,
    // and only the labels are drawn.
    if (sprites.isArray())
    {
        offImage = lfskin::loadAssetImage (lfskin::element (sprites, 0).toString());
        onImage = lfskin::loadAssetImage (lfskin::element (sprites, 1).toString());
    }

    const auto control = lfskin::centredRect (entry["center_1x"], entry["size_1x"]);
    const auto& spriteSize = entry["sprite_size_2x"];
    const auto& cellEntries = entry["cells"];
    const auto numCells = lfskin::elementCount (cellEntries);
    // Hit areas split the control's width evenly: a control 120 wide with 4 cells gives 30-wide
    // hit rectangles centred on each cell.
    const auto cellWidth = numCells > 0 ? control.getWidth() / (float) numCells : 0.0f;
    auto area = control;

    for (int i = 0; i < numCells; ++i)
    {
        const auto& cellEntry = lfskin::element (cellEntries, i);
        const auto centre = lfskin::readPoint (cellEntry["center_1x"]);

        SegmentCell cell;
        cell.label = cellEntry["label"].toString();
        cell.spriteRect = lfskin::rectFrom2x (cellEntry["draw_tl_2x"], spriteSize);
        cell.hitRect = lfskin::centredRect (centre, cellWidth, control.getHeight());
        // The style is found from the cell's centre and label, then moved onto that centre so each
        // label is drawn on its own cell.
        cell.style = lfskin::findTextStyle (centre, cell.label);
        cell.style.x = centre.x;
        cell.style.y = centre.y;

        area = area.getUnion (cell.spriteRect);
        cells.push_back (std::move (cell));
    }

    const auto& colours = lfskin::SkinLayout::get().root["colors_text"];
    selectedColour = lfskin::parseColour (colours["e_sel"], juce::Colour (0xffffa21e));
    dimColour = lfskin::parseColour (colours["dimtxt"], juce::Colour (0xff8c8a86));

    setBoundsAround (area);

    if (auto* parameter = state.getParameter (parameterId))
    {
        attachment = std::make_unique<juce::ParameterAttachment> (*parameter,
            [this] (float value)
            {
                // The callback receives the parameter's real value, so rounding it gives the cell
                // index directly.
                selected = juce::roundToInt (value);
                repaint();
            });
        // This runs the callback once, so selected matches the parameter before the first paint.
        attachment->sendInitialUpdate();
    }

    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

Segment3D::~Segment3D()
{
    // The attachment's callback uses this selector; it must go before anything else does.
    attachment.reset();
}

void Segment3D::mouseDown (const juce::MouseEvent& e)
{
    if (attachment == nullptr)
        return;

    // Adding the widget's position puts the press in the same coordinates as the hit rectangles.
    const auto point = e.position + getPosition().toFloat();

    // Every cell containing the point sends its index, so where hit rectangles overlap, the later
    // cell's index is sent last.
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].hitRect.contains (point))
            attachment->setValueAsCompleteGesture ((float) i);
}

void Segment3D::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    applyCanvasTransform (g);

    for (size_t i = 0; i < cells.size(); ++i)
    {
        const auto& cell = cells[i];
        // When selected matches no cell, every cell is drawn off and dim.
        const auto isSelected = (int) i == selected;
        const auto& image = isSelected ? onImage : offImage;

        if (image.isValid())
            g.drawImage (image, cell.spriteRect, juce::RectanglePlacement::stretchToFit);

        lfskin::drawTextItem (cell.style, g, cell.label, isSelected ? selectedColour : dimColour, {});
    }
}
} // namespace lf3d
