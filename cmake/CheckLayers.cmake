# Checks every #include of src/ and tools/ against the table of layers below.
#   cmake -DSOURCE_DIR=... -DQT_WIDGETS_DIR=... -DQT_GUI_DIR=... -P CheckLayers.cmake
# Fails with one line per wrong include. The include roots of cmake/TrpLibrary.cmake
# already stop most project headers at compile time; this also covers the system's
# headers, which every library can reach: Firebird's (the database layer alone talks
# to the server) and Qt Gui's and Widgets' (nothing below the screen kit draws).

cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)

# Layer: the project folders it may include (besides its own), and the Qt modules.
set(uses_platform "")
set(uses_db "")
set(uses_services "db;platform")
set(uses_ui "")
set(uses_core "services;db;platform;ui")
set(uses_single_order "core;services;db;platform;ui")
set(uses_all_items "core;services;db;platform;ui")
set(uses_consolidated "core;services;db;platform;ui")
set(uses_area "core;services;db;platform;ui")
set(uses_board "core;services;db;platform;ui")
set(uses_app "single_order;all_items;consolidated;area;board;core;services;db;platform;ui")
# tools/: the scenario builders and the simulator write what tills write (database
# layer only); the gallery and the demo run the terminal's screens.
set(uses_scenario "db;platform")
set(uses_till "scenario;db;platform")
set(uses_gallery "core;services;db;platform;ui")
set(uses_demo "scenario;app;single_order;all_items;consolidated;area;board;core;services;db;platform;ui")
# The till's window beside the assembly strip: the paths of the till window file.
set(uses_till-window "platform")
set(layers_without_gui platform db services scenario till)
set(layers_with_firebird db)
set(project_folders platform db services ui core single_order all_items consolidated area board app scenario)

file(GLOB widget_headers RELATIVE ${QT_WIDGETS_DIR} ${QT_WIDGETS_DIR}/Q*)
file(GLOB gui_headers RELATIVE ${QT_GUI_DIR} ${QT_GUI_DIR}/Q*)
list(FILTER widget_headers EXCLUDE REGEX "\\.h$")
list(FILTER gui_headers EXCLUDE REGEX "\\.h$")
if(NOT widget_headers OR NOT gui_headers)
  message(FATAL_ERROR "Qt's header folders not found: '${QT_WIDGETS_DIR}' '${QT_GUI_DIR}'")
endif()

set(faults "")
file(GLOB_RECURSE files ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp
                        ${SOURCE_DIR}/tools/*.h ${SOURCE_DIR}/tools/*.cpp)
foreach(file ${files})
  file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
  string(REGEX MATCH "^(src|tools)/([^/]+)/" _ ${rel})
  set(layer ${CMAKE_MATCH_2})
  if(NOT DEFINED uses_${layer})
    continue()  # main.cpp of src/app, the top, and tool programs of their own
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${lines})
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" _ "${line}")
    set(header ${CMAKE_MATCH_1})
    string(REGEX MATCH "^([^/]+)/" _ "${header}")
    set(folder ${CMAKE_MATCH_1})
    get_filename_component(name ${header} NAME)
    set(why "")
    if(folder AND folder IN_LIST project_folders AND NOT folder STREQUAL layer
       AND NOT folder IN_LIST uses_${layer})
      set(why "${layer}/ may not include ${folder}/")
    elseif(folder STREQUAL "firebird" OR name STREQUAL "ibase.h")
      if(NOT layer IN_LIST layers_with_firebird)
        set(why "only the database layer includes Firebird")
      endif()
    elseif(layer IN_LIST layers_without_gui)
      if(folder MATCHES "^Qt(Widgets|Gui)$" OR (NOT folder AND (name IN_LIST widget_headers OR name IN_LIST gui_headers)))
        set(why "${layer}/ is below the screen kit: no Qt Gui or Widgets")
      endif()
    endif()
    if(why)
      list(APPEND faults "${rel}: #include ${header}: ${why}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the layers:\n${text}")
endif()
list(LENGTH files checked)
message(STATUS "Layers: ${checked} files, every include allowed")
