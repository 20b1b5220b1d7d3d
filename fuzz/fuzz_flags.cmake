# Compile flags of the fuzz build: every library is instrumented for libFuzzer's coverage and
# built with AddressSanitizer and UndefinedBehaviorSanitizer, which abort at the first fault.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "WOODYARD_FUZZ needs clang (cmake --preset fuzz)")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# The warning-free rule is held by the gcc presets; clang's extra warnings are shown, not fatal.
add_compile_options(-Wno-error)
