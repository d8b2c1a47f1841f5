# Warnings and sanitizers for the project's own targets. Each of our targets
# links bubble_options PRIVATE, so a project that adds ours with
# add_subdirectory compiles its own code with its own flags.
option(BUBBLE_WERROR "Treat compiler warnings as errors (scripts/test turns it on)" OFF)

add_library(bubble_options INTERFACE)
target_compile_options(bubble_options INTERFACE -Wall -Wextra)
if(BUBBLE_WERROR)
    target_compile_options(bubble_options INTERFACE -Werror)
endif()
if(BUBBLE_SANITIZE)
    target_compile_options(bubble_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(bubble_options INTERFACE -fsanitize=address,undefined)
endif()
