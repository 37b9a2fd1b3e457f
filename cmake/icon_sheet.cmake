# The icon's sheet is compiled into the game, which draws its icon from it:
# velquarran_icon_sheet(OUTPUT) writes the source that holds it, made anew
# when the sheet changes. Shared by the desktop build and the web build.
function(velquarran_icon_sheet output)
  get_filename_component(sheet ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../assets/desktop/icon.txt ABSOLUTE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sheet})
  file(READ ${sheet} VELQUARRAN_ICON_TEXT)
  file(CONFIGURE OUTPUT ${output} @ONLY CONTENT [=[
// Made by the build from assets/desktop/icon.txt.
#include "render/game_icon.hpp"

const char* const GameIcon::SHEET = R"sheet(@VELQUARRAN_ICON_TEXT@)sheet";
]=])
endfunction()
