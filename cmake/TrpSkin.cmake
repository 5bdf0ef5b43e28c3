# trp_copy_skin(TARGET): copies the default skin (skin/Imagem) into the folder
# "Imagem" beside the target's executable, again whenever a skin file changes.
include_guard(GLOBAL)

function(trp_copy_skin target)
  file(GLOB skin_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/skin/Imagem/*)
  if(NOT skin_files)
    return()
  endif()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_skin.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory $<TARGET_FILE_DIR:${target}>/Imagem
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${skin_files} $<TARGET_FILE_DIR:${target}>/Imagem
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${skin_files}
    COMMENT "Copying the skin beside ${target}"
    VERBATIM)
  add_custom_target(${target}_skin ALL DEPENDS ${stamp})
  add_dependencies(${target} ${target}_skin)
endfunction()
