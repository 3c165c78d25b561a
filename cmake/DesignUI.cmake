# The desktop editor's widgets and their tests. DesignUI is the only library that links Qt: Qt is looked up
# here, and moc and rcc run on the DesignUI targets alone, so the rest of the build pays nothing for it.
# Its sources sit in area folders (Theme/, Services/, Controls/, ...), each a library of its own, with headers
# included as "DesignUI/<Area>/X.hpp"; DesignUI is all of them.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Svg DBus Network Test)
# The terminal's screen and keyboard; only the terminal engine (Panels/Terminal/TerminalEngine.cpp) calls it.
pkg_check_modules(vterm REQUIRED IMPORTED_TARGET vterm)
# The files tab's JPEG thumbnails decode only the rows they sample; only Panels/JpegSquareThumbnail.cpp
# calls it (libjpeg-turbo, for its row skipping and column cropping).
pkg_check_modules(libjpeg REQUIRED IMPORTED_TARGET libjpeg)

include("${CMAKE_CURRENT_LIST_DIR}/DesktopSources.cmake")

# zentik_desktop_area(<area> [<lower-area>...])
# The target DesignUI<area> of the folder Sources/DesignUI/<area>/, built on the areas named, so the layering
# check holds the desktop areas to one direction as it does the modules.
function(zentik_desktop_area area)
  zentik_desktop_sources(sources "${PROJECT_SOURCE_DIR}/Sources/DesignUI/${area}")
  add_library(DesignUI${area} STATIC ${sources})
  target_include_directories(DesignUI${area} PUBLIC "${PROJECT_SOURCE_DIR}/Sources")
  set(lower "")
  foreach(lower_area IN LISTS ARGN)
    list(APPEND lower DesignUI${lower_area})
  endforeach()
  target_link_libraries(DesignUI${area} PUBLIC ${lower} DuzaziDurOredSession DuzaziDurOred DuzaziDurOredWorkspace
    DuzaziDurOredInstaller DesignExporting Platform Qt6::Widgets Qt6::Svg Qt6::DBus Qt6::Network)
  # Q_SIGNALS, Q_SLOTS and Q_EMIT instead of the lower-case macros, which clash with other libraries' names.
  target_compile_definitions(DesignUI${area} PUBLIC QT_NO_KEYWORDS)
  set_target_properties(DesignUI${area} PROPERTIES AUTOMOC ON AUTORCC ON)
endfunction()

# From the theme up: the shared controls sit under the canvas, the inspector and the panels, and the shell,
# which puts the window together, sits on all of them.
zentik_desktop_area(Theme)
zentik_desktop_area(Services Theme)
zentik_desktop_area(Controls Services)
zentik_desktop_area(Canvas Controls)
zentik_desktop_area(Inspector Controls)
zentik_desktop_area(Panels Canvas Controls)
target_link_libraries(DesignUIPanels PRIVATE PkgConfig::vterm PkgConfig::libjpeg)
zentik_desktop_area(Welcome Services)
zentik_desktop_area(Shell Canvas Inspector Panels Welcome)
add_library(DesignUI INTERFACE)
target_link_libraries(DesignUI INTERFACE DesignUIShell)

if(ZENTIK_BUILD_TESTS)
  # Logic without widgets: the module's GoogleTest program (Tests/DesignUITests/*.cpp).
  zentik_module_tests(DesignUI DesignUI)

  # Widgets: one Qt Test program whose main runs the test classes named on its command line; every class
  # declared with ZENTIK_QT_TEST(<Class>) in Tests/DesignUITests/Qt/ is a CTest entry of its own.
  file(GLOB designui_qt_test_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Tests/DesignUITests/Qt/*.cpp"
    "${PROJECT_SOURCE_DIR}/Tests/DesignUITests/Qt/*.hpp")
  add_executable(DesignUIQtTests ${designui_qt_test_sources})
  target_include_directories(DesignUIQtTests PRIVATE "${PROJECT_SOURCE_DIR}/Tests")
  target_link_libraries(DesignUIQtTests PRIVATE DesignUI Qt6::Test TestFixtures)
  zentik_define_path(ZENTIK_TEST_DATA_DIR "${PROJECT_SOURCE_DIR}/Tests/Fixtures" ${designui_qt_test_sources})
  set_target_properties(DesignUIQtTests PROPERTIES AUTOMOC ON)
  foreach(source IN LISTS designui_qt_test_sources)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
    file(STRINGS "${source}" declarations REGEX "^ZENTIK_QT_TEST\\([A-Za-z0-9_]+\\)")
    foreach(declaration IN LISTS declarations)
      string(REGEX REPLACE "^ZENTIK_QT_TEST\\(([A-Za-z0-9_]+)\\).*$" "\\1" test_class "${declaration}")
      add_test(NAME DesignUI.${test_class} COMMAND DesignUIQtTests ${test_class})
      set_tests_properties(DesignUI.${test_class} PROPERTIES LABELS DesignUI TIMEOUT 120
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endforeach()
  endforeach()

  # The tile cache's class scrolls a small budget through a thousand evictions under the sanitizers.
  set_tests_properties(DesignUI.CanvasTileTests PROPERTIES TIMEOUT 300)
  # The banners' class makes a Git workspace for every case; on a loaded machine it nears the common limit.
  set_tests_properties(DesignUI.StatusBannerTests PROPERTIES TIMEOUT 300)

  # The command-line tool and the shared libraries link no Qt. The second entry shows that the check sees a
  # program that does.
  add_test(NAME DesignUI.zentik-links-no-qt
    COMMAND "${CMAKE_COMMAND}" -DPROGRAM=$<TARGET_FILE:zentik> -P "${PROJECT_SOURCE_DIR}/cmake/CheckNoQt.cmake")
  add_test(NAME DesignUI.no-qt-check-sees-qt
    COMMAND "${CMAKE_COMMAND}" -DPROGRAM=$<TARGET_FILE:DesignUIQtTests>
            -P "${PROJECT_SOURCE_DIR}/cmake/CheckNoQt.cmake")
  set_tests_properties(DesignUI.zentik-links-no-qt DesignUI.no-qt-check-sees-qt PROPERTIES LABELS DesignUI TIMEOUT 60)
  set_tests_properties(DesignUI.no-qt-check-sees-qt PROPERTIES PASS_REGULAR_EXPRESSION "links Qt:.*NEEDED.*libQt6Widgets")
endif()
