# The layers of the house and the build's checks of them.
#
# A target's layer is the first folder of its place below the project root,
# ranked as the subsystems build on each other (VELMORA_LAYERS, lowest
# first; the programs' composition roots in programs/ on top of them all).
# Test code (tests, test helpers, fuzz targets and benchmarks: a folder
# "tests", "testing" or "fuzz" on the way, or the top folders bench/ and
# testsupport/) stands outside the order: it may link anything, and no
# layered target may link it.
#
# At the end of the configuration every target's links are checked: a target
# that links a higher layer (or test code) stops the configuration with a
# message naming both targets and their layers.
#
# Headers: every folder with a CMakeLists.txt owns the headers below it
# (down to the next folder with a CMakeLists.txt of its own). The build makes
# a tree of links to them under their project paths
# (<build>/velmora-include/<folder>/<folder path>/x.h) and gives a target the
# tree of its folder, so that a target sees its own headers and, through its
# links, those of what it links, and nothing else: a missing link is a
# compile error, not a surprise at link time. A test also sees the helper
# headers in the tests/ folders of the libraries it links.

set(VELMORA_LAYERS
    platform core satellites database dupscan desk contacts correspondence scripting ztengine tools programs)
set(_VELMORA_TEST_TOP_FOLDERS bench testsupport)
set(_VELMORA_TEST_FOLDER_NAMES tests testing fuzz)
set(_VELMORA_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/velmora-include)

# The folder of a directory relative to the project root ("" for the root).
function(_velmora_relative_folder dir out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
  set(${out} "${rel}" PARENT_SCOPE)
endfunction()

# The layer of the targets defined in `dir`: a name of VELMORA_LAYERS,
# "test", or "" for a folder in no layer.
function(velmora_folder_layer dir out)
  _velmora_relative_folder(${dir} rel)
  string(REPLACE "/" ";" parts "${rel}")
  set(layer "")
  foreach(part IN LISTS parts)
    if(part IN_LIST _VELMORA_TEST_FOLDER_NAMES)
      set(layer test)
    endif()
  endforeach()
  if(NOT layer AND parts)
    list(GET parts 0 top)
    if(top IN_LIST VELMORA_LAYERS)
      set(layer ${top})
    elseif(top IN_LIST _VELMORA_TEST_TOP_FOLDERS)
      set(layer test)
    endif()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Gives `target` its layer: `layer` when named (a wrapper's LAYER argument),
# else its folder's. A folder in no layer needs the name.
function(_velmora_assign_layer target layer)
  velmora_folder_layer(${CMAKE_CURRENT_SOURCE_DIR} folder_layer)
  if(NOT layer)
    set(layer ${folder_layer})
  endif()
  if(NOT layer)
    _velmora_relative_folder(${CMAKE_CURRENT_SOURCE_DIR} rel)
    message(FATAL_ERROR "${target}: the folder '${rel}' is in no layer (${VELMORA_LAYERS}); "
                        "move the target into one or name its layer with LAYER")
  endif()
  if(NOT layer STREQUAL "test" AND NOT layer IN_LIST VELMORA_LAYERS)
    message(FATAL_ERROR "${target}: LAYER ${layer} is no layer (${VELMORA_LAYERS})")
  endif()
  set_target_properties(${target} PROPERTIES VELMORA_LAYER ${layer})
endfunction()

# The include tree of the folder `dir` (made on first use); "" when the
# folder owns no header.
function(_velmora_include_tree dir out)
  _velmora_relative_folder(${dir} rel)
  if(rel STREQUAL "")
    set(key root)
  else()
    string(REPLACE "/" "." key "${rel}")
  endif()
  get_property(known GLOBAL PROPERTY _VELMORA_TREE_${key} SET)
  if(known)
    get_property(tree GLOBAL PROPERTY _VELMORA_TREE_${key})
    set(${out} "${tree}" PARENT_SCOPE)
    return()
  endif()
  set(tree "")
  if(NOT rel STREQUAL "")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${dir}/*.h)
    file(GLOB_RECURSE nested CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${dir}/*/CMakeLists.txt)
    foreach(lists IN LISTS nested)
      get_filename_component(sub ${lists} DIRECTORY)
      list(FILTER headers EXCLUDE REGEX "^${sub}/")
    endforeach()
    if(headers)
      set(tree ${_VELMORA_INCLUDE_ROOT}/${key})
      file(REMOVE_RECURSE ${tree})
      foreach(header IN LISTS headers)
        get_filename_component(parent ${tree}/${header} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${header} ${tree}/${header} SYMBOLIC)
      endforeach()
    endif()
  endif()
  set_property(GLOBAL PROPERTY _VELMORA_TREE_${key} "${tree}")
  set(${out} "${tree}" PARENT_SCOPE)
endfunction()

# The layer, the headers and the place in the checks of a target the
# wrappers (or a folder's own commands) made.
function(velmora_place_target target layer)
  _velmora_assign_layer(${target} "${layer}")
  _velmora_include_tree(${CMAKE_CURRENT_SOURCE_DIR} tree)
  if(tree)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${tree}>)
    elseif(type STREQUAL "EXECUTABLE")
      target_include_directories(${target} PRIVATE ${tree})
    else()
      target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${tree}>)
    endif()
  endif()
  set_property(GLOBAL APPEND PROPERTY _VELMORA_TARGETS ${target})
endfunction()

# The targets of the project that `target` links directly (aliases resolved,
# imported targets and plain library names left out).
function(_velmora_linked_targets target out)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  set(result "")
  foreach(link IN LISTS links)
    if(link MATCHES "^\\$<LINK_ONLY:(.+)>$")
      set(link ${CMAKE_MATCH_1})
    endif()
    if(NOT TARGET ${link})
      continue()
    endif()
    get_target_property(aliased ${link} ALIASED_TARGET)
    if(aliased)
      set(link ${aliased})
    endif()
    get_target_property(imported ${link} IMPORTED)
    if(NOT imported)
      list(APPEND result ${link})
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# Every project target `target` links, directly or through others.
function(_velmora_link_closure target out)
  get_property(known GLOBAL PROPERTY _VELMORA_CLOSURE_${target} SET)
  if(known)
    get_property(closure GLOBAL PROPERTY _VELMORA_CLOSURE_${target})
    set(${out} "${closure}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY _VELMORA_CLOSURE_${target} "")  # a link cycle ends here
  _velmora_linked_targets(${target} direct)
  set(closure ${direct})
  foreach(link IN LISTS direct)
    _velmora_link_closure(${link} further)
    list(APPEND closure ${further})
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY _VELMORA_CLOSURE_${target} "${closure}")
  set(${out} "${closure}" PARENT_SCOPE)
endfunction()

# The layer of a project target: the one it was given, else its folder's.
function(_velmora_layer_of target out)
  get_target_property(layer ${target} VELMORA_LAYER)
  if(NOT layer)
    get_target_property(dir ${target} SOURCE_DIR)
    velmora_folder_layer(${dir} layer)
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

function(_velmora_describe target layer out)
  if(layer STREQUAL "test")
    set(${out} "${target} (test code)" PARENT_SCOPE)
  else()
    list(FIND VELMORA_LAYERS ${layer} rank)
    set(${out} "${target} (layer ${layer}, ${rank})" PARENT_SCOPE)
  endif()
endfunction()

# Collects the targets of `dir` and its subdirectories.
function(_velmora_all_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _velmora_all_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# Run at the end of the configuration: refuses links against the layer
# order, and gives test code the helper headers of the libraries it links.
function(_velmora_check_layers)
  _velmora_all_targets(${PROJECT_SOURCE_DIR} targets)
  set(refused "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    _velmora_layer_of(${target} layer)
    if(layer STREQUAL "test")
      _velmora_give_test_headers(${target})
      continue()
    endif()
    if(NOT layer)
      continue()  # a target of the root folder: no library
    endif()
    list(FIND VELMORA_LAYERS ${layer} rank)
    _velmora_linked_targets(${target} links)
    foreach(link IN LISTS links)
      _velmora_layer_of(${link} link_layer)
      if(NOT link_layer)
        continue()
      endif()
      list(FIND VELMORA_LAYERS "${link_layer}" link_rank)
      if(link_layer STREQUAL "test" OR link_rank GREATER rank)
        _velmora_describe(${target} ${layer} user)
        _velmora_describe(${link} ${link_layer} used)
        list(APPEND refused "  ${user} links ${used}")
      endif()
    endforeach()
  endforeach()
  if(refused)
    list(JOIN refused "\n" lines)
    list(JOIN VELMORA_LAYERS " < " order)
    message(FATAL_ERROR "Links against the layer order:\n${lines}\n"
                        "A layer uses only lower layers (${order}) and no test code; what a lower layer "
                        "needs of a higher one reaches it through an interface the higher one registers "
                        "(the service registry, a callback).")
  endif()
endfunction()

# A test (or a test helper, fuzz target, benchmark) sees the headers
# of the tests/ folders of the libraries it links: the fixtures kept beside
# a library's tests.
function(_velmora_give_test_headers target)
  get_target_property(type ${target} TYPE)
  _velmora_link_closure(${target} closure)
  set(folders "")
  foreach(link IN LISTS closure)
    get_target_property(dir ${link} SOURCE_DIR)
    list(APPEND folders ${dir})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(dir IN LISTS folders)
    if(NOT EXISTS ${dir}/tests/CMakeLists.txt)
      continue()
    endif()
    _velmora_include_tree(${dir}/tests tree)
    if(NOT tree)
      continue()
    endif()
    if(type STREQUAL "INTERFACE_LIBRARY")
      target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${tree}>)
    else()
      target_include_directories(${target} PRIVATE ${tree})
    endif()
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _velmora_check_layers)
