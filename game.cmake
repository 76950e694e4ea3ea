# The game itself: every source under app/, bridge/, screens/, frame/ and activities/.
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/app/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bridge/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screens/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/frame/*.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/activities/*.cpp)
# The desktop host's dialogs are SDL message boxes; the browser asks through the page instead.
if(EMSCRIPTEN)
  list(REMOVE_ITEM GAME_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bridge/DesktopHost.cpp)
endif()
if(GAME_SOURCES)
  add_library(game STATIC ${GAME_SOURCES})
  target_include_directories(game PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(game PUBLIC engine)
endif()

# The level table opens each activity whose header exists (__has_include). The compiler's own
# dependency list cannot name a header that did not exist yet, so a newly added activity would
# leave the table built without it: every activity header is made a dependency of the table.
file(GLOB ACTIVITY_HEADERS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/activities/*.h)
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/screens/LevelTable.cpp PROPERTIES
  OBJECT_DEPENDS "${ACTIVITY_HEADERS}")
