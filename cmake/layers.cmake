# One static library per layer, built from every .cpp below its folder except main.cpp.
set(SLOPEMERGE_LAYERS "")

function(slopemerge_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${name}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(NOT sources)
    set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PUBLIC
    SLOPEMERGE_ASSETS_DIR="${SLOPEMERGE_ASSETS_DIR}"
    SLOPEMERGE_GENERATED_ASSETS_DIR="${SLOPEMERGE_GENERATED_ASSETS_DIR}")
  if(name STREQUAL "engine")
    target_link_libraries(engine PUBLIC glm::glm nlohmann_json::nlohmann_json ${SLOPEMERGE_ENGINE_DEPS})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
  set(SLOPEMERGE_LAYERS ${SLOPEMERGE_LAYERS} ${name} PARENT_SCOPE)
endfunction()

# Links every layer into an executable. The archives are taken whole so that the
# component types each source file registers at static initialisation are all present.
function(slopemerge_link_game target)
  slopemerge_link_layers(${target} "")
endfunction()

# Links the layers up to and including `top` (all of them when empty), the same way: a layer's tests need
# only the layers it builds on, and do not wait for the ones above it to compile.
function(slopemerge_link_layers target top)
  set(archives "")
  set(linked "")
  foreach(layer IN LISTS SLOPEMERGE_LAYERS)
    list(APPEND archives "$<TARGET_FILE:${layer}>")
    list(APPEND linked ${layer})
    if(layer STREQUAL top)
      break()
    endif()
  endforeach()
  list(JOIN archives "," joined)
  target_link_options(${target} PRIVATE "-Wl,--whole-archive,${joined},--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${linked})
endfunction()
