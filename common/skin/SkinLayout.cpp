/*
 * Builds the layout model once from the compiled-in JSON and answers lookups against it. get
 * parses lazily into a function-local static, and fromJson collects the captions and the live
 * rectangles of displays, buttons and segments. findLayoutItem searches a named array by id, and
 * findTextStyle searches captions by position. Each overload without a layout argument delegates
 * to get, so those callers share one parse.
 */
#include "SkinLayout.h"
#include "EmbeddedAssets.h"
#include "LayoutValues.h"

namespace lfskin
{
const SkinLayout& SkinLayout::get()
{
    // The initializer runs once, on first use; when the asset is missing, the empty layout makes
    // every lookup return a void var or the default style.
    static const SkinLayout layout = []
    {
        int size = 0;

        if (const auto* data = findAsset ("layout.json", size))
            return fromJson (juce::String::fromUTF8 (data, size));

        return SkinLayout {};
    }();
    return layout;
}

SkinLayout SkinLayout::fromJson (const juce::String& json)
{
    SkinLayout layout;
    // Text that is not valid JSON parses to a void var; indexing it yields void, so both vectors
    // stay empty.
    layout.root = juce::JSON::parse (json);

    const auto& texts = layout.root["texts"];

    for (int i = 0; i < elementCount (texts); ++i)
        layout.captions.push_back (TextItem::fromVar (element (texts, i)));

    const auto addLive = [&layout] (const juce::String& key, const char* sizeKey)
    {
        const auto& items = layout.root[juce::Identifier (key)];

        for (int i = 0; i < elementCount (items); ++i)
        {
            const auto& item = element (items, i);
            layout.liveRects.push_back (centredRect (item["center_1x"], item[sizeKey]));
        }
    };

    // Displays use their glass size rather than their outer size, so only captions on the glass
    // count as live.
    addLive ("displays", "glass_size_1x");
    addLive ("buttons", "size_1x");
    addLive ("segments", "size_1x");
    return layout;
}

bool SkinLayout::isLive (juce::Point<float> point) const
{
    for (const auto& rect : liveRects)
        if (rect.contains (point))
            return true;

    return false;
}

juce::var findLayoutItem (const SkinLayout& layout, const juce::String& arrayKey, const juce::String& id)
{
    // An empty key returns a void var before any juce::Identifier is built from it.
    if (arrayKey.isEmpty())
        return {};

    const auto& items = layout.root[juce::Identifier (arrayKey)];

    for (int i = 0; i < elementCount (items); ++i)
    {
        const auto& item = element (items, i);

        if (item["id"].toString() == id)
            return item;
    }

    return {};
}

juce::var findLayoutItem (const juce::String& arrayKey, const juce::String& id)
{
    return findLayoutItem (SkinLayout::get(), arrayKey, id);
}

TextItem findTextStyle (const SkinLayout& layout, juce::Point<float> point, const juce::String& text)
{
    const TextItem* nearest = nullptr;
    auto nearestDistance = 0.0f;

    for (const auto& caption : layout.captions)
    {
        // With empty text every caption competes; with text, only exact matches do.
        if (text.isNotEmpty() && caption.text != text)
            continue;

        const auto distance = point.getDistanceFrom ({ caption.x, caption.y });

        if (nearest == nullptr || distance < nearestDistance)
        {
            nearest = &caption;
            nearestDistance = distance;
        }
    }

    // With empty text, a caption 8 px away is returned but one 15 px away falls through to the
    // default; with text, a match at any distance is returned.
    if (nearest != nullptr && (nearestDistance < 12.0f || text.isNotEmpty()))
        return *nearest;

    TextItem style;
    style.font = "ChakraPetch-SemiBold.ttf";
    style.x = point.x;
    style.y = point.y;
    style.size = 16.5f;
    style.tracking = 1.05f;
    return style;
}

TextItem findTextStyle (juce::Point<float> point, const juce::String& text)
{
    return findTextStyle (SkinLayout::get(), point, text);
}
} // namespace lfskin
