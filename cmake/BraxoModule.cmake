# braxo_add_engine: a module's code alone (processor, chain, panel), for tests before the module
# is complete. braxo_add_module: one plug-in module.
#
# The processor, its chain and its panel go into a static "engine" library (every .cpp in the
# plug-in folder) so the in-process tests link exactly the code the bundle runs; the VST3 target
# itself only adds the entry point and JUCE's client wrapper.
function(braxo_add_engine target)
    cmake_parse_arguments(ARG "" "ASSETS_TARGET" "" ${ARGN})
    file(GLOB engine_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT engine_sources)
        return()
    endif()
    set(engine ${target}_engine)
    add_library(${engine} STATIC ${engine_sources})
    target_include_directories(${engine} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${engine} PUBLIC braxo_gui)
    if(ARG_ASSETS_TARGET)
        target_link_libraries(${engine} PUBLIC ${ARG_ASSETS_TARGET})
    endif()
    set_target_properties(${engine} PROPERTIES POSITION_INDEPENDENT_CODE TRUE
        VISIBILITY_INLINES_HIDDEN TRUE CXX_VISIBILITY_PRESET hidden)
endfunction()

function(braxo_add_module target)
    cmake_parse_arguments(ARG "" "PLUGIN_NAME;PRODUCT_NAME;VERSION;PLUGIN_CODE;PROCESSOR;HEADER;ASSETS_TARGET"
                              "CATEGORIES" ${ARGN})
    if(ARG_ASSETS_TARGET)
        braxo_add_engine(${target} ASSETS_TARGET ${ARG_ASSETS_TARGET})
    else()
        braxo_add_engine(${target})
    endif()
    set(engine ${target}_engine)

    juce_add_plugin(${target}
        PLUGIN_NAME "${ARG_PLUGIN_NAME}"
        PRODUCT_NAME "${ARG_PRODUCT_NAME}"
        VERSION "${ARG_VERSION}"
        COMPANY_NAME "Lumenfold"
        COMPANY_WEBSITE ""
        COMPANY_EMAIL ""
        PLUGIN_MANUFACTURER_CODE Lmfd
        PLUGIN_CODE ${ARG_PLUGIN_CODE}
        FORMATS VST3
        VST3_CATEGORIES ${ARG_CATEGORIES}
        IS_SYNTH FALSE
        NEEDS_MIDI_INPUT FALSE
        NEEDS_MIDI_OUTPUT FALSE
        IS_MIDI_EFFECT FALSE
        EDITOR_WANTS_KEYBOARD_FOCUS FALSE
        COPY_PLUGIN_AFTER_BUILD FALSE)

    set(entry ${CMAKE_CURRENT_BINARY_DIR}/${target}Entry.cpp)
    file(WRITE ${entry}.in
        "#include \"${ARG_HEADER}\"\n"
        "juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new ${ARG_PROCESSOR}(); }\n")
    configure_file(${entry}.in ${entry} COPYONLY)
    target_sources(${target} PRIVATE ${entry})
    target_link_libraries(${target} PRIVATE ${engine})
    braxo_use_patched_plugin_client(${target})
    braxo_use_patched_plugin_client(${target}_VST3)

    # Single-configuration builds only (the scripts always configure one build type).
    set(bundle "${CMAKE_CURRENT_BINARY_DIR}/${target}_artefacts/${CMAKE_BUILD_TYPE}/VST3/${ARG_PRODUCT_NAME}.vst3")
    set_property(GLOBAL APPEND PROPERTY BRAXO_BUNDLES "${bundle}")
    set_property(GLOBAL APPEND PROPERTY BRAXO_MODULE_TARGETS ${target}_VST3)
    set(${target}_BUNDLE "${bundle}" CACHE INTERNAL "")
    install(DIRECTORY "${bundle}" DESTINATION "$ENV{HOME}/.vst3" USE_SOURCE_PERMISSIONS)
endfunction()
