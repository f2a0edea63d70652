# The VST2 interface comes from FST, a free re-implementation. JUCE includes it under the names of
# the original SDK, so lay out a directory with those names around a copy of fst.h.
find_path(VELMORA_FST_INCLUDE_DIR pluginterfaces/fst/fst.h REQUIRED)

# Generated headers are rewritten only when their text changes: a new time stamp alone would make
# everything that includes them compile again on every configure.
function(velmora_write_if_changed path content)
    file(WRITE "${path}.new" "${content}")
    configure_file("${path}.new" "${path}" COPYONLY)
    file(REMOVE "${path}.new")
endfunction()

function(velmora_make_vst2_interface out_dir fst_header)
    file(MAKE_DIRECTORY "${out_dir}/pluginterfaces/vst2.x")
    configure_file("${fst_header}" "${out_dir}/pluginterfaces/vst2.x/fst.h" COPYONLY)
    foreach(name aeffect aeffectx)
        velmora_write_if_changed("${out_dir}/pluginterfaces/vst2.x/${name}.h"
            "#pragma once\n#define FST2VST 1\n#define FST_DONT_DEPRECATE_UNKNOWN 1\n#include \"fst.h\"\n")
    endforeach()
endfunction()

# FST's notes to its own authors are compiler warnings; they say nothing about this project.
file(READ "${VELMORA_FST_INCLUDE_DIR}/pluginterfaces/fst/fst.h" _fst)
string(REGEX REPLACE "# *warning document origin[^\n]*" "" _fst "${_fst}")
velmora_write_if_changed("${CMAKE_BINARY_DIR}/vst2-interface/fst-plugin.h" "${_fst}")

# The plug-in side addresses the structures by offsetof and works with the stock layout.
set(VELMORA_VST2_PLUGIN_SDK "${CMAKE_BINARY_DIR}/vst2-interface/plugin")
velmora_make_vst2_interface("${VELMORA_VST2_PLUGIN_SDK}" "${CMAKE_BINARY_DIR}/vst2-interface/fst-plugin.h")
juce_set_vst2_sdk_path("${VELMORA_VST2_PLUGIN_SDK}")

# JUCE's hosting code copies these structures by size: give them their full layout, or it
# writes past the end of the speaker array and the pin properties.
set(VELMORA_VST2_HOST_SDK "${CMAKE_BINARY_DIR}/vst2-interface/host")
string(REPLACE "t_fstSpeakerProperties speakers[];" "t_fstSpeakerProperties speakers[8];" _fst "${_fst}")
string(REPLACE "char shortLabel[8];" "char shortLabel[8];\n  char _future[48];" _fst "${_fst}")
velmora_write_if_changed("${CMAKE_BINARY_DIR}/vst2-interface/fst-host.h" "${_fst}")
velmora_make_vst2_interface("${VELMORA_VST2_HOST_SDK}" "${CMAKE_BINARY_DIR}/vst2-interface/fst-host.h")
