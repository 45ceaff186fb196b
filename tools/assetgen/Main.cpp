// braxo_assetgen: writes a panel's layout description and all of its artwork.
//
//   braxo_assetgen <panel> <output folder> [file name ...]
//
// With file names given, the files written must be exactly those (the build lists them to
// embed them), or the run fails.

#include "LayoutWriter.h"
#include "PanelAssets.h"
#include "Panels.h"

#include <future>
#include <iostream>

namespace
{
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
}

int run (const juce::StringArray& args)
{
    if (args.size() < 2)
    {
        std::cerr << "usage: braxo_assetgen <panel> <output folder> [file name ...]\n";
        return 2;
    }

    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto panel = assetgen::panelNamed (args[0]);
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]));

    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    const auto images = assetgen::panelImages (panel);
    juce::StringArray written { "layout.json" };

    for (const auto& entry : images)
        written.add (entry.first);

    if (args.size() > 2)
    {
        juce::StringArray expected;

        for (int i = 2; i < args.size(); ++i)
            expected.add (args[i]);

        expected.sort (false);
        written.sort (false);

        if (expected != written)
        {
            std::cerr << "the build lists " << expected.joinIntoString (" ") << "\nthe panel makes "
                      << written.joinIntoString (" ") << "\n";
            return 1;
        }
    }

    const auto layout = juce::JSON::toString (assetgen::makeLayout (panel), false, 4);

    if (! folder.getChildFile ("layout.json").replaceWithText (layout, false, false, "\n"))
        return 1;

    // Each image paints and encodes on its own thread; the largest (the hero's sheet) sets the pace.
    std::vector<std::future<bool>> jobs;

    for (const auto& entry : images)
    {
        const auto file = folder.getChildFile (entry.first);
        const auto paint = entry.second;
        jobs.push_back (std::async (std::launch::async, [file, paint] { return writePng (paint(), file); }));
    }

    auto ok = true;

    for (auto& job : jobs)
        ok = job.get() && ok;

    std::cout << "braxo_assetgen: " << args[0] << ": " << written.size() << " files in "
              << juce::String ((juce::Time::getMillisecondCounterHiRes() - started) / 1000.0, 2) << " s\n";
    return ok ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    // JUCE's typeface and image caches are released when it shuts down, at the end of main.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    try
    {
        return run (args);
    }
    catch (const std::exception& e)
    {
        std::cerr << "braxo_assetgen: " << e.what() << "\n";
        return 1;
    }
}
