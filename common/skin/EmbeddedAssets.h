#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

namespace lfskin
{
// The module's compiled-in files, looked up by file name. Only the part after the last "/" of a
// path names the file, so layout paths may carry folders.
const char* findAsset (const juce::String& path, int& sizeInBytes);

// The decoded PNG (served from JUCE's image cache), or a null image when the file is missing.
juce::Image loadAssetImage (const juce::String& path);

// The compiled-in bytes of one resource of the module's table, by its resource name
// ("ChakraPetchSemiBold_ttf"), as a typeface; null when the resource is missing or unreadable.
juce::Typeface::Ptr typefaceFromResource (const char* resourceName);

// Slots: 0 BarlowCondensed-ExtraBold, 1 BarlowCondensed-SemiBold, 2 ChakraPetch-SemiBold,
// 3 RobotoCondensed-Bold. Built once; a slot whose font cannot be read stays null.
const std::array<juce::Typeface::Ptr, 4>& embeddedTypefaces();

// A font of the given typeface (JUCE's default when null), height in canvas pixels.
juce::Font makeFont (juce::Typeface::Ptr typeface, float height, float extraKerning);
} // namespace lfskin
