# ./dev package: one Debian package holding both programs, installed under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TALDRIN_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quorvane)
set(CPACK_PACKAGE_CONTACT ${TALDRIN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "to-do planner and personal health tracker")
# Debian's extended description: lines under 80 columns, paragraphs apart.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Taldrin keeps to-do items on day pages, one plain text file per project"
    "and day, and shows a week of them side by side. It carries unfinished"
    "items forward and keeps notes, files, costs and time for each project,"
    "a journal and a decision aid."
    ""
    "The Fitness Tracker, started from the planner or on its own, keeps a food"
    "diary with calories and nutrients, exercise, weight with the body-mass"
    "index and blood pressure.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://taldrin.invalid/")
# Libraries from the executables' links; Qt's plug-ins are loaded at run time and named here:
# the SQLite driver for the food table, the SVG icon engine for the pictures.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6svg6")
include(CPack)
