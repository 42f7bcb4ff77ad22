# Adds every folder below the given folders (in name order) that has a CMakeLists.txt,
# so that a new subsystem folder needs no edit of its parent's build file.
function(orvo_add_child_dirs)
    foreach(top IN LISTS ARGN)
        set(base "${CMAKE_CURRENT_SOURCE_DIR}/${top}")
        if(EXISTS "${base}/CMakeLists.txt")
            add_subdirectory("${base}")
        elseif(IS_DIRECTORY "${base}")
            file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${base}/*")
            list(SORT children)
            foreach(child IN LISTS children)
                if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
                    add_subdirectory("${child}")
                endif()
            endforeach()
        endif()
    endforeach()
endfunction()

# Adds the CMakeLists.txt folders directly below the current folder.
function(orvo_add_own_child_dirs)
    file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
    list(SORT children)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
            add_subdirectory("${child}")
        endif()
    endforeach()
endfunction()

# The standard headers that nearly every source of the project reaches through the framework's own: parsing them
# is most of a small file's compile, so each target parses them once, into a precompiled header.
set(ORVO_COMMON_STANDARD_HEADERS <algorithm> <array> <atomic> <chrono> <cstdint> <deque> <functional> <map>
    <memory> <mutex> <optional> <string> <string_view> <unordered_map> <vector>)

# orvo_precompile_headers(TARGET [HEADER...]): the standard headers above and the given ones, precompiled for
# the target's own sources.
function(orvo_precompile_headers target)
    set(headers ${ORVO_COMMON_STANDARD_HEADERS} ${ARGN})
    list(TRANSFORM headers REPLACE "^(.+)$" "$<$<COMPILE_LANGUAGE:CXX>:\\1>")
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
