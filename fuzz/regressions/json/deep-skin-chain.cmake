# Writes an application descriptor whose control skins form one chain of LINKS references: C0 has a
# sub-control wearing C1's skin, C1 one wearing C2's, and so on; the main skin's one sub-control wears C0's.
# A reader that follows the chain by recursion runs out of stack long before 8000 links.
# usage: cmake -DLINKS=8000 -DOUTPUT=deep-skin-chain.dsc -P deep-skin-chain.cmake
if(NOT LINKS OR NOT OUTPUT)
    message(FATAL_ERROR "usage: cmake -DLINKS=N -DOUTPUT=FILE -P deep-skin-chain.cmake")
endif()

set(limit [[{"relOffset":0,"absOffset":0,"reference":"children"}]])
set(placement "{\"position\":{\"anchor\":0,\"docked\":false,\"relOffset\":0,\"absOffset\":0,\"reference\":\"parent\"},\
\"size\":{\"relOffset\":1,\"absOffset\":0,\"reference\":\"parent\"},\"minSize\":${limit},\
\"maxSize\":{\"relOffset\":0,\"absOffset\":0,\"reference\":\"self\"}}")
set(layout "{\"clip\":true,\"zOrder\":0,\"tabStop\":true,\"visible\":true,\"lOrder\":0,\
\"xPlacement\":${placement},\"yPlacement\":${placement}}")

get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${OUTPUT}" "{\"name\":\"Deep\",\"controls\":[")
# Written a hundred controls at a time: appending to one ever longer string would copy it every time.
set(chunk "")
math(EXPR last "${LINKS} - 1")
foreach(i RANGE ${last})
    if(i GREATER 0)
        string(APPEND chunk ",")
    endif()
    string(APPEND chunk "{\"class\":\"C${i}\",\"skin\":\"S\",\"lookList\":[]")
    if(i LESS last)
        math(EXPR next "${i} + 1")
        string(APPEND chunk ",\"subControls\":[{\"name\":\"n\",\"class\":\"C${next}\",\"skin\":\"S\",\"layout\":${layout}}]")
    endif()
    string(APPEND chunk "}")
    math(EXPR written "${i} % 100")
    if(written EQUAL 99 OR i EQUAL last)
        file(APPEND "${OUTPUT}" "${chunk}")
        set(chunk "")
    endif()
endforeach()
file(APPEND "${OUTPUT}" "],\"skins\":[{\"name\":\"Main\",\"subControls\":[{\"name\":\"top\",\"class\":\"C0\",\"skin\":\"S\",\"layout\":${layout}}]}]}")
