# The cases of the layering check and the Qt check over the fixture graph: each adds one include (as written, in
# quotes or angle brackets) to one file of Sources/, or one link to a target (target_link_libraries' arguments),
# and names the line the check must report. Read by the fixture project (Fixture/) and by the build that
# registers one test per case.
set(layering_cases
  lower_includes_upper
  area_includes_its_module
  area_includes_sibling_area
  desktop_area_includes_upper_area
  folder_without_target_belongs_to_module
  source_includes_unlinked_module
  angle_brackets_include_upper
  relative_include
  tier_includes_later_tier
  qt_header_outside_desktop
  qt_module_header_outside_desktop
  area_links_qt
  module_links_desktop_library)

set(layering_lower_includes_upper_file "Base/Base.hpp")
set(layering_lower_includes_upper_include "\"Middle/Middle.hpp\"")
set(layering_lower_includes_upper_report
  "Sources/Base/Base.hpp includes \"Middle/Middle.hpp\" of Middle, which Base does not link")

set(layering_area_includes_its_module_file "Top/Reading/Reading.hpp")
set(layering_area_includes_its_module_include "\"Top/Top.hpp\"")
set(layering_area_includes_its_module_report
  "Sources/Top/Reading/Reading.hpp includes \"Top/Top.hpp\" of Top, which TopReading does not link")

set(layering_area_includes_sibling_area_file "Top/Reading/Parts/Part.hpp")
set(layering_area_includes_sibling_area_include "\"Top/Writing/Writing.hpp\"")
set(layering_area_includes_sibling_area_report
  "Sources/Top/Reading/Parts/Part.hpp includes \"Top/Writing/Writing.hpp\" of TopWriting, which TopReading does not link")

set(layering_desktop_area_includes_upper_area_file "Desk/Controls/Control.hpp")
set(layering_desktop_area_includes_upper_area_include "\"Desk/Shell/Shell.hpp\"")
set(layering_desktop_area_includes_upper_area_report
  "Sources/Desk/Controls/Control.hpp includes \"Desk/Shell/Shell.hpp\" of DeskShell, which DeskControls does not link")

set(layering_folder_without_target_belongs_to_module_file "Top/Notes/Note.hpp")
set(layering_folder_without_target_belongs_to_module_include "\"Other/Other.hpp\"")
set(layering_folder_without_target_belongs_to_module_report
  "Sources/Top/Notes/Note.hpp includes \"Other/Other.hpp\" of Other, which Top does not link")

set(layering_source_includes_unlinked_module_file "Middle/Middle.cpp")
set(layering_source_includes_unlinked_module_include "\"Other/Other.hpp\"")
set(layering_source_includes_unlinked_module_report
  "Sources/Middle/Middle.cpp includes \"Other/Other.hpp\" of Other, which Middle does not link")

set(layering_angle_brackets_include_upper_file "Base/Base.hpp")
set(layering_angle_brackets_include_upper_include "<Middle/Middle.hpp>")
set(layering_angle_brackets_include_upper_report
  "Sources/Base/Base.hpp includes <Middle/Middle.hpp> of Middle, which Base does not link")

set(layering_relative_include_file "Middle/Middle.cpp")
set(layering_relative_include_include "\"../Base/Base.hpp\"")
set(layering_relative_include_report
  "Sources/Middle/Middle.cpp includes \"../Base/Base.hpp\" by a path relative to it, not by its module")

set(layering_tier_includes_later_tier_file "Top/Writing/Lower/Low.hpp")
set(layering_tier_includes_later_tier_include "\"Top/Writing/Upper/High.hpp\"")
set(layering_tier_includes_later_tier_report
  "Sources/Top/Writing/Lower/Low.hpp includes \"Top/Writing/Upper/High.hpp\" of the tier Upper, which comes after Lower in Top/Writing")

set(layering_qt_header_outside_desktop_file "Middle/Middle.cpp")
set(layering_qt_header_outside_desktop_include "<QString>")
set(layering_qt_header_outside_desktop_report "Sources/Middle/Middle.cpp includes the Qt header <QString>")

set(layering_qt_module_header_outside_desktop_file "Top/Reading/Parts/Part.hpp")
set(layering_qt_module_header_outside_desktop_include "\"QtCore/QObject\"")
set(layering_qt_module_header_outside_desktop_report
  "Sources/Top/Reading/Parts/Part.hpp includes the Qt header \"QtCore/QObject\"")

set(layering_area_links_qt_link TopReading INTERFACE Qt6::Core)
set(layering_area_links_qt_report "TopReading reaches Qt6::Core through its links")

set(layering_module_links_desktop_library_link Other INTERFACE Desk)
set(layering_module_links_desktop_library_report "Other reaches Qt6::Widgets through its links")
