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
