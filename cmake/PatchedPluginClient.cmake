# JUCE's VST3 client, patched so that a block on the audio thread makes no heap call and never
# waits for a lock. JUCE comes from the Debian package and cannot be upgraded here, so at configure
# time the client module is copied into the build tree, the fixes below are applied to the copy,
# and every module's client wrapper compiles from it. The client is the only part of JUCE that is
# compiled per module (cmake/JuceLibraries.cmake), so this costs no extra JUCE compile.
#
# Each fix names the exact text it replaces. When the JUCE package no longer holds that text,
# configuring stops: read the new source, and drop the fix if JUCE now does the right thing itself.

set(BRAXO_PATCHED_JUCE_DIR "${CMAKE_BINARY_DIR}/juce-patched")

# Writes `relative` (a path under the modules folder) into the copy with `old` replaced by `new`;
# the JUCE source must hold `old` exactly once.
function(_braxo_patch_juce_file relative old new why)
    set(source "${JUCE_MODULES_DIR}/${relative}")
    # A file with several fixes: each one after the first goes on top of the ones before it.
    get_property(patched GLOBAL PROPERTY "BRAXO_PATCHED ${relative}" SET)
    if(patched)
        get_property(content GLOBAL PROPERTY "BRAXO_PATCHED ${relative}")
    else()
        file(READ "${source}" content)
    endif()
    string(FIND "${content}" "${old}" first)
    string(FIND "${content}" "${old}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR
            "JUCE's ${source} no longer matches the text that a fix to its VST3 client expects "
            "(${why}). Expected exactly once:\n${old}\n"
            "Read the new source. A newer JUCE does not need a fix whose fault it mended (7.0.6 and "
            "later take the channel mapping by reference): remove that fix from "
            "cmake/PatchedPluginClient.cmake; where the code only moved, update the expected text.")
    endif()
    string(REPLACE "${old}" "${new}" content "${content}")
    set_property(GLOBAL PROPERTY "BRAXO_PATCHED ${relative}" "${content}")
    set(copy "${BRAXO_PATCHED_JUCE_DIR}/${relative}")
    if(EXISTS "${copy}")
        file(READ "${copy}" previous)
    endif()
    if(NOT EXISTS "${copy}" OR NOT previous STREQUAL content)
        file(WRITE "${copy}" "${content}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
endfunction()

# Copies are written only when their content changes, and then with a new timestamp, so the
# build recompiles the client exactly when JUCE or a fix changed; every JUCE file read here also
# makes a change of the JUCE package configure again.
set(_wrapper juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp)
file(GLOB_RECURSE _client_files RELATIVE "${JUCE_MODULES_DIR}" "${JUCE_MODULES_DIR}/juce_audio_plugin_client/*")
list(REMOVE_ITEM _client_files ${_wrapper})
foreach(_file IN LISTS _client_files)
    configure_file("${JUCE_MODULES_DIR}/${_file}" "${BRAXO_PATCHED_JUCE_DIR}/${_file}" COPYONLY)
endforeach()

# 7.0.5 copies each bus's channel mapping (a std::vector) by value on every block: one allocation
# and one release per block. JUCE 7.0.6 and later take a reference. The client includes this
# header of juce_audio_processors by its module path: the patched copy, at the same relative path
# in front of the include path, shadows it for the client alone.
_braxo_patch_juce_file(juce_audio_processors/format_types/juce_VST3Common.h
    "            const auto mapping = map[busIndex];"
    "            const auto& mapping = map[busIndex]; // patched: no copy per block"
    "a bus's channel mapping copied on every block")

# The client holds the processor's callback lock around every processBlock, so any thread holding
# it (suspendProcessing, or code guarding data with it) makes the audio thread wait. Trying it
# keeps what the lock promises - processBlock never runs while another thread holds it - and a
# block that finds it held comes out silent, as a suspended processor's does.
_braxo_patch_juce_file(${_wrapper}
    "            const ScopedLock sl (pluginInstance->getCallbackLock());\n"
    "            const ScopedTryLock sl (pluginInstance->getCallbackLock()); // patched: never wait\n\n            if (! sl.isLocked())\n            {\n                buffer.clear();\n                return;\n            }\n"
    "the callback lock taken on the audio thread")

# The client parks each value a parameter announces off the plug-in's message thread (a program
# chosen from the host's thread loads a preset that way) and sends it to the host after the next
# block, as a change the plug-in made; a state restore announces nothing. A host that selects the
# stored program and then restores the state (the order in which projects are reopened) had the
# preset's values written back over the restored ones. Whatever was parked before a restore is
# stale once it is done, so it is dropped there, on the host's thread. Nothing is parked in its
# place: a host learns restored values from the edit controller's setComponentState, which it
# calls after a restore, while a value sent after the next block comes back from the host as its
# own edit and overwrites whatever the host set in between.
_braxo_patch_juce_file(${_wrapper}
    "        if (size > 0)\n            pluginInstance->setStateInformation (data, static_cast<int> (size));\n"
    "        if (size > 0)\n        {\n            pluginInstance->setStateInformation (data, static_cast<int> (size));\n\n            // patched: values parked before the restore are stale now\n            comPluginInstance->forAllChangedParameters ([] (Vst::ParamID, float) {});\n        }\n"
    "values parked before a restore sent to the host after it")

# The client's wrapper targets compile every source from the copy.
foreach(wrapper juce_audio_plugin_client_VST3 juce_audio_plugin_client_utils)
    get_target_property(sources ${wrapper} INTERFACE_SOURCES)
    list(TRANSFORM sources REPLACE "^${JUCE_MODULES_DIR}/juce_audio_plugin_client/"
                                   "${BRAXO_PATCHED_JUCE_DIR}/juce_audio_plugin_client/")
    set_target_properties(${wrapper} PROPERTIES INTERFACE_SOURCES "${sources}")
endforeach()

# For each module's targets: the patched header comes before JUCE's own.
function(braxo_use_patched_plugin_client target)
    target_include_directories(${target} BEFORE PRIVATE "${BRAXO_PATCHED_JUCE_DIR}")
endfunction()
