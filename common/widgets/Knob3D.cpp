/*
 * Builds a rotary knob from the skin layout's "knobs" entry and draws it. The constructor reads
 * the film-strip sheet, the LED ring and the optional value box, grows the widget's area to cover
 * all of them, and lays the slider over the knob as its input surface. paint reads the slider's
 * position through getProportion, picks a frame with frameForProportion, lights ring LEDs with
 * isLedLit and ends with the virtual paintReadout, which a subclass can replace. The slider holds
 * the value, and the attachment, when the parameter exists, keeps it in step with the parameter.
 */
#include "Knob3D.h"
#include "skin/EmbeddedAssets.h"
#include "skin/LayoutValues.h"
#include "skin/SkinLayout.h"

namespace lf3d
{
namespace
{
    // The sheet is 16 frames wide, so frame i is cut at column i % 16 and row i / 16; frame 37,
    // for example, is column 5, row 2.
    constexpr int gridColumns = 16;
    // The two angles are in radians, 1.5 pi (270 degrees) apart, and the slider's rotary range
    // runs clockwise from the first to the second.
    constexpr float startAngle = 3.9269908f; // 5 pi / 4
    constexpr float endAngle = 8.6393795f;   // 11 pi / 4
    // Slack for float rounding, so an LED that sits exactly at the value's position still counts
    // as lit.
    constexpr double ledTolerance = 0.0001;
} // namespace

Knob3D::Knob3D (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                const juce::String& layoutId, bool isBipolar, int dragPixels)
    : bipolar (isBipolar)
{
    const auto entry = lfskin::findLayoutItem ("knobs", layoutId);
    centre = lfskin::readPoint (entry["center_1x"]);

    // The layout names the strip file, but the file loaded is the one with the same name ending in
    // _grid16x8.
    filmStrip = lfskin::loadAssetImage (entry["filmstrip"].toString().replace (".png", "_grid16x8.png"));
    const auto& frameSize = entry["frame_size_2x"];
    // These give one cell's width and height in the sheet's pixels, and they are used to cut every
    // frame.
    const auto w = (int) lfskin::readNumber (lfskin::element (frameSize, 0));
    const auto h = (int) lfskin::readNumber (lfskin::element (frameSize, 1));

    // Sub-images share the sheet's pixels: a paint only picks one.
    if (filmStrip.isValid())
        for (int i = 0; i < numFrames; ++i)
            frames[(size_t) i] = filmStrip.getClippedImage ({ (i % gridColumns) * w, (i / gridColumns) * h, w, h });

    knobRect = lfskin::rectFrom2x (entry["draw_tl_2x"], frameSize);

    const auto& ring = entry["led_ring"];
    ledOnImage = lfskin::loadAssetImage (ring["on_sprite"].toString());
    ledRadius = lfskin::readNumber (ring["radius_1x"]);
    const auto& leds = ring["leds"];

    // There is one rectangle per LED entry, in layout order, and all of them use the ring's shared
    // sprite size. isLedLit and paint index the LEDs by this order.
    for (int i = 0; i < lfskin::elementCount (leds); ++i)
        ledRects.push_back (lfskin::rectFrom2x (lfskin::element (leds, i)["draw_tl_2x"], ring["sprite_size_2x"]));

    // The area is the union of the knob, the LEDs and the readout, so the bounds cover everything
    // paint draws.
    area = knobRect;

    for (const auto& led : ledRects)
        area = area.getUnion (led);

    const auto& box = entry["value_box"];

    // A knob without a value_box keeps an empty valueBox, and paintReadout treats that as having
    // no readout.
    if (box.isObject())
    {
        const auto bw = lfskin::readNumber (box["w_1x"]);
        const auto bh = lfskin::readNumber (box["h_1x"]);
        // The margins add 14 on each side and 2 at the top and bottom, so a 60 by 20 box adds an
        // 88 by 24 rectangle to the area.
        valueBox = lfskin::centredRect (lfskin::readPoint (box["center_1x"]), bw, bh);
        valueStyle = lfskin::findTextStyle (valueBox.getCentre(), {});
        valueColour = lfskin::parseColour (lfskin::SkinLayout::get().root["colors_text"]["e_white"],
                                           juce::Colour (0xfff4f1ea));
        // The readout text may run wider than its box.
        area = area.getUnion ({ valueBox.getX() - 14.0f, valueBox.getY() - 2.0f,
                                juce::jmax (0.0f, bw + 28.0f), juce::jmax (0.0f, bh + 4.0f) });
    }

    // The bounds must be set before placeSlider runs, because it positions the slider relative to
    // getX and getY.
    setBoundsAround (area);

    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // Passing true makes the knob stop at both ends instead of wrapping round.
    slider.setRotaryParameters (startAngle, endAngle, true);
    slider.setMouseDragSensitivity (dragPixels);
    slider.setPopupDisplayEnabled (false, false, nullptr, 2000);
    // Every value change, whether it comes from a drag or from the parameter through the
    // attachment, redraws the frame and the ring.
    slider.onValueChange = [this] { repaint(); };
    slider.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (slider);

    // A knob without its parameter only draws (JUCE asserts on attaching to an unknown id).
    if (auto* parameter = state.getParameter (parameterId))
    {
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, parameterId, slider);
        // A double-click returns to the parameter's default, converted from its normalised 0..1
        // value into the slider's real range.
        slider.setDoubleClickReturnValue (true, parameter->convertFrom0to1 (parameter->getDefaultValue()));
    }

    placeSlider();
}

Knob3D::~Knob3D()
{
    // Detach from the slider and the parameter while both still exist.
    attachment.reset();
}

void Knob3D::placeSlider()
{
    // The square covers the LED ring plus 4 units on each side, so a ledRadius of 30 gives a side
    // of 68.
    const auto side = 2.0f * (ledRadius + 4.0f);
    // centre is in the layout's coordinates; subtracting the widget's position turns it into the
    // slider's local bounds.
    slider.setBounds (juce::roundToInt (centre.x - (float) getX() - side / 2.0f),
                      juce::roundToInt (centre.y - (float) getY() - side / 2.0f),
                      juce::roundToInt (side), juce::roundToInt (side));
}

int Knob3D::frameForProportion (double proportion) noexcept
{
    // The proportion is rounded to the nearest frame, and anything out of range is clamped. For
    // example, 0.5 gives frame 64, 1.2 gives 152 and is clamped to 127, and -0.1 is clamped to 0.
    return juce::jlimit (0, numFrames - 1, juce::roundToInt (proportion * (numFrames - 1)));
}

// LED i sits at t = i / (n - 1) along the ring. A unipolar knob lights every LED up to the value,
// so LED 0 is lit even at zero. A bipolar knob lights from the middle to the value: with 11 LEDs
// and a proportion of 0.3, LEDs 3 to 5 are lit.
bool Knob3D::isLedLit (int index, int numLeds, double p, bool isBipolar) noexcept
{
    // A ring of one LED has no span; it sits at the start.
    const auto t = numLeds > 1 ? (double) index / (double) (numLeds - 1) : 0.0;

    if (! isBipolar)
        return t <= p + ledTolerance;

    return (t >= 0.5 && t <= p + ledTolerance) || (t <= 0.5 && t >= p - ledTolerance);
}

double Knob3D::getProportion()
{
    // The proportion follows the slider's own mapping of its current value onto its length.
    return slider.valueToProportionOfLength (slider.getValue());
}

void Knob3D::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    applyCanvasTransform (g);

    const auto p = getProportion();
    // This frame is invalid if the sheet failed to load, and in that case nothing is drawn for the
    // knob.
    const auto& frame = frames[(size_t) frameForProportion (p)];

    if (frame.isValid())
        g.drawImage (frame, knobRect, juce::RectanglePlacement::stretchToFit);

    if (ledOnImage.isValid())
    {
        const auto n = (int) ledRects.size();

        for (int i = 0; i < n; ++i)
            if (isLedLit (i, n, p, bipolar))
                g.drawImage (ledOnImage, ledRects[(size_t) i], juce::RectanglePlacement::stretchToFit);
    }

    // The readout is drawn last, on top of the knob and the ring.
    paintReadout (g);
}

void Knob3D::paintReadout (juce::Graphics& g)
{
    if (valueBox.getWidth() <= 0.0f || valueBox.getHeight() <= 0.0f)
        return;

    // The text comes from the slider's own value-to-text conversion of its current value.
    lfskin::drawTextItem (valueStyle, g, slider.getTextFromValue (slider.getValue()), valueColour, {});
}
} // namespace lf3d
