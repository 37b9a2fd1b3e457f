# Run at install time, into the package only: the game's manual page, made
# from what its --help says (options, levels and controls), so that the two
# never differ. Set before it: VELQUARRAN_GAME (the built game),
# VELQUARRAN_PAGE (the page to write, gzipped), VELQUARRAN_VERSION and
# VELQUARRAN_DATE.
execute_process(COMMAND "${VELQUARRAN_GAME}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${VELQUARRAN_GAME} --help failed: ${status}")
endif()
# The usage line and the line after it are the synopsis and the name below.
string(FIND "${help}" "\n\n" body)
math(EXPR body "${body} + 2")
string(SUBSTRING "${help}" ${body} -1 help)
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REPLACE "-" "\\-" help "${help}")

get_filename_component(folder "${VELQUARRAN_PAGE}" DIRECTORY)
get_filename_component(name "${VELQUARRAN_PAGE}" NAME_WLE)
file(WRITE "${folder}/${name}" ".TH VELQUARRANLAND 6 \"${VELQUARRAN_DATE}\" \"Velquarran Land ${VELQUARRAN_VERSION}\" \"Games\"
.SH NAME
VelquarranLand \\- a small side\\-scrolling platform game
.SH SYNOPSIS
.B VelquarranLand
[\\fIOPTION\\fR]...
.SH DESCRIPTION
A heroine walks, runs, jumps, ducks and climbs through ten short levels,
collects gems and dodges hazards and enemies on her way to each level's goal.
It reads only its pictures, which lie beside it, and writes a file only when
asked to record a replay.
.PP
.nf
${help}.fi
")
execute_process(COMMAND gzip -9nf "${folder}/${name}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${folder}/${name} failed: ${status}")
endif()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man6" TYPE FILE FILES "${VELQUARRAN_PAGE}")
