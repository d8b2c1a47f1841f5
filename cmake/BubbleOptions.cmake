# Warnings and sanitizers shared by every target of the project.
add_library(bubble_options INTERFACE)
target_compile_options(bubble_options INTERFACE -Wall -Wextra)
if(BUBBLE_SANITIZE)
    target_compile_options(bubble_options INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(bubble_options INTERFACE -fsanitize=address,undefined)
endif()
