# JUCE is slow to compile, so its modules are compiled once into static libraries that every
# module, test and tool links. Only the plug-in client wrapper is compiled per module.
#
#   juce_shared  the modules a plug-in needs (no plug-in hosting), linked by the modules and tests
#   juce_host    the same modules with VST3 and LV2 hosting, for the test host and benchmarks only;
#                kept apart so no plug-in carries hosting code (and a second copy of the VST3 SDK)

set(BRAXO_JUCE_DEFINITIONS
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

# Only the modules the code uses (and what they depend on): no audio devices, no audio utilities.
function(braxo_add_juce_library name)
    cmake_parse_arguments(ARG "" "" "MODULES;DEFINITIONS" ${ARGN})
    add_library(${name} STATIC)
    target_link_libraries(${name}
        PRIVATE ${ARG_MODULES}
        PUBLIC juce::juce_recommended_config_flags
               juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    target_compile_definitions(${name} PUBLIC ${BRAXO_JUCE_DEFINITIONS} ${ARG_DEFINITIONS})
    # Consumers see the module headers and settings without compiling the modules again.
    target_include_directories(${name} INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} INTERFACE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
    set_target_properties(${name} PROPERTIES
        POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
endfunction()

braxo_add_juce_library(juce_shared MODULES juce::juce_audio_processors juce::juce_dsp)

if(BRAXO_BUILD_TESTS)
    braxo_add_juce_library(juce_host MODULES juce::juce_audio_processors
                           DEFINITIONS JUCE_PLUGINHOST_VST3=1 JUCE_PLUGINHOST_LV2=1)
endif()
