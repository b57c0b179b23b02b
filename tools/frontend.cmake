# The program's voices: assets/wave/*.wav (made by tools/make_voices.sh and
# committed) are copied into the install folder's wave/ at build time.
file(GLOB wave_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/wave/*.wav)
set(wave_dir ${KORVANE2_HOME_DIR}/wave)
set(wave_outputs)
foreach(source ${wave_sources})
  get_filename_component(name ${source} NAME)
  list(APPEND wave_outputs ${wave_dir}/${name})
endforeach()
add_custom_command(OUTPUT ${wave_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${wave_dir}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${wave_sources} ${wave_dir}
  DEPENDS ${wave_sources}
  COMMENT "Copying the voices into ${wave_dir}")
add_custom_target(wave_files ALL DEPENDS ${wave_outputs})
if(TARGET korvane2)
  add_dependencies(korvane2 wave_files)
endif()
