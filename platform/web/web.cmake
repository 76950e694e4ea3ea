# The browser build: the runner's shared parts, the web platform and the page around it.
# CLI11 is header-only but lives among the system headers, which the browser build must not see:
# only its own folder is offered.
set(CLI11_ONLY ${CMAKE_CURRENT_BINARY_DIR}/cli11-include)
file(MAKE_DIRECTORY ${CLI11_ONLY})
file(CREATE_LINK /usr/include/CLI ${CLI11_ONLY}/CLI SYMBOLIC)

add_library(platform_runner STATIC ${RUNNER_SOURCES})
target_include_directories(platform_runner PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include PRIVATE ${CMAKE_CURRENT_SOURCE_DIR} ${CLI11_ONLY})
target_link_libraries(platform_runner PUBLIC engine)

add_executable(velvarine_web web/web_main.cpp web/web.cpp web/web_album.cpp)
set_target_properties(velvarine_web PROPERTIES OUTPUT_NAME velvarine SUFFIX .js)
target_include_directories(velvarine_web PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(velvarine_web PRIVATE game platform_runner)
# The engine's sound glue goes into the program at link time: a change to it links afresh.
set_property(TARGET velvarine_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/engine/src/web/web_audio.js)
target_link_options(velvarine_web PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_velvarine_back_key,_velvarine_host_answer,_velvarine_play_again,_velvarine_time,_velvarine_hold_at,_velvarine_gate_number]"
  "-sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency]")

# The site: the page, the program, the assets and their list, the icons, the offline worker.
set(WEB_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/page/*)
add_custom_target(web_site ALL
  COMMAND node ${CMAKE_CURRENT_SOURCE_DIR}/web/assemble.js
          --page ${CMAKE_CURRENT_SOURCE_DIR}/web/page --program $<TARGET_FILE_DIR:velvarine_web>
          --assets ${CMAKE_SOURCE_DIR}/assets --out ${WEB_SITE}
  DEPENDS velvarine_web ${WEB_PAGE_FILES} ${CMAKE_CURRENT_SOURCE_DIR}/web/assemble.js ${CMAKE_CURRENT_SOURCE_DIR}/web/smaller_png.js
  COMMENT "Assembling the web site in ${WEB_SITE}"
  VERBATIM)
