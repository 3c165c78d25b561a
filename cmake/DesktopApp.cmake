# The desktop program Zentik_Shapes (apps/desktop/): a library of its entry pieces and window registry, which
# the widget tests link too, and the program, written into the folder of `zentik` so that the CLI installer
# finds the tool beside it. `cmake --install` puts both in bin/ with the desktop entry, the MIME type of
# project files, the icon and the example library.
include(GNUInstallDirs)

set(zentik_desktop_folder "${PROJECT_SOURCE_DIR}/apps/desktop")
zentik_desktop_sources(zentik_desktop_sources "${zentik_desktop_folder}")
list(FILTER zentik_desktop_sources EXCLUDE REGEX "/main\\.cpp$")
add_library(ZentikDesktop STATIC ${zentik_desktop_sources})
target_include_directories(ZentikDesktop PUBLIC "${PROJECT_SOURCE_DIR}/apps")
target_link_libraries(ZentikDesktop PUBLIC DesignUI)
set_target_properties(ZentikDesktop PROPERTIES AUTOMOC ON)
# The JSON feed the editor reads to announce a newer version; empty (the default) leaves updates off.
set(ZENTIK_UPDATE_FEED_URL "" CACHE STRING "http or https address of the editor's update feed")
target_compile_definitions(ZentikDesktop PRIVATE "ZENTIK_UPDATE_FEED_URL=\"${ZENTIK_UPDATE_FEED_URL}\"")

add_executable(Zentik_Shapes "${zentik_desktop_folder}/main.cpp")
target_link_libraries(Zentik_Shapes PRIVATE ZentikDesktop)
# Beside the tool, and the tool built with it: the installer looks in the program's folder first.
set_target_properties(Zentik_Shapes PROPERTIES RUNTIME_OUTPUT_DIRECTORY "$<TARGET_FILE_DIR:zentik>")
add_dependencies(Zentik_Shapes zentik)

install(TARGETS Zentik_Shapes zentik RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${zentik_desktop_folder}/zentik.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${zentik_desktop_folder}/zentik-mime.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/mime/packages"
  RENAME zentik.xml)
install(FILES "${zentik_desktop_folder}/zentik.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/Examples/" DESTINATION "${CMAKE_INSTALL_DATADIR}/zentik/Examples")

if(ZENTIK_BUILD_TESTS)
  target_link_libraries(DesignUIQtTests PRIVATE ZentikDesktop)

  find_program(ZENTIK_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  add_test(NAME DesignUI.desktop-entry-validates
    COMMAND "${ZENTIK_DESKTOP_FILE_VALIDATE}" "${zentik_desktop_folder}/zentik.desktop")
  # desktop-file-validate exits 0 on hints too; any error or warning line fails the entry.
  set_tests_properties(DesignUI.desktop-entry-validates PROPERTIES LABELS DesignUI TIMEOUT 60
    FAIL_REGULAR_EXPRESSION "error:;warning:")

  # Grabs the whole X screen into a PNG for scripts/screenshot --app.
  add_executable(ScreenGrab "${PROJECT_SOURCE_DIR}/Tests/ScreenGrab/main.cpp")
  target_link_libraries(ScreenGrab PRIVATE Qt6::Gui)
endif()
