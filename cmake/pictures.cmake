# velquarran_pictures(FOLDER COMPILER OUTPUTS) adds a rule for each picture
# sheet in assets/sheets/ that makes FOLDER/NAME.png with COMPILER (the sheet
# compiler, a target or a path), and sets OUTPUTS to the pictures' paths.
# Shared by the desktop build and the web build.
function(velquarran_pictures folder compiler outputs)
  get_filename_component(sheets ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../assets/sheets ABSOLUTE)
  file(GLOB sources CONFIGURE_DEPENDS ${sheets}/*.txt)
  set(pictures)
  foreach(sheet ${sources})
    get_filename_component(name ${sheet} NAME_WE)
    set(png ${folder}/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${compiler} ${sheet} ${png}
      DEPENDS ${compiler} ${sheet}
      COMMENT "Picture ${name}.png")
    list(APPEND pictures ${png})
  endforeach()
  set(${outputs} ${pictures} PARENT_SCOPE)
endfunction()
