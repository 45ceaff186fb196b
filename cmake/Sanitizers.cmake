# BRAXO_SANITIZE: the second test tree. Everything, JUCE included, is compiled with AddressSanitizer
# and UndefinedBehaviorSanitizer (float-to-integer overflow and float division by zero too), and
# the first report stops the program, so a test that reaches one fails. Configure it as a Debug
# build: JUCE's assertions are live there.
option(BRAXO_SANITIZE "Compile with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(BRAXO_SANITIZE)
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
        message(FATAL_ERROR "BRAXO_SANITIZE wants CMAKE_BUILD_TYPE=Debug (JUCE's assertions live)")
    endif()
    set(BRAXO_SANITIZER_FLAGS
        -fsanitize=address,undefined
        -fsanitize=float-cast-overflow,float-divide-by-zero
        -fno-sanitize-recover=all
        -fno-omit-frame-pointer)
    add_compile_options(${BRAXO_SANITIZER_FLAGS})
    add_link_options(${BRAXO_SANITIZER_FLAGS})

    # JUCE's recommended flags give Debug -O0; -O1 after them keeps every check (and JUCE_DEBUG,
    # which follows the build type, not the optimisation) while the tests run several times faster.
    target_compile_options(juce_recommended_config_flags INTERFACE $<$<CONFIG:Debug>:-O1>)
endif()
