# The small icons drawn for their size (packaging/icons/, as text like the game's pictures)
# made into picture files in folder, glimmerdeep-SIZE.gra and tessaloom-SIZE.gra for each size
# given: the desktop build's small icons and the Windows icons' small images are both made of
# them.
function(glimmer_drawn_icons folder)
  foreach(size ${ARGN})
    foreach(program glimmerdeep tessaloom)
      set(source ${CMAKE_SOURCE_DIR}/packaging/icons/${program}-${size}.txt)
      add_custom_command(
        OUTPUT ${folder}/${program}-${size}.gra
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND make_picture ${source} ${folder}/${program}-${size}.gra
        DEPENDS make_picture ${source}
        COMMENT "The ${program} icon drawn at ${size} pixels")
    endforeach()
  endforeach()
endfunction()
