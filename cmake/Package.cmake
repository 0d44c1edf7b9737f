# Installing the programs (cmake --install) and the Debian package (cpack -G DEB from the build
# folder). The data and the fonts travel inside the two programs; the package adds the desktop
# files of desktop/, the sample project and the licences. Library dependencies are computed from
# the binaries by dpkg-shlibdeps, never listed by hand.
include(GNUInstallDirs)

install(TARGETS velor velor-pro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The built-in sample project as an estimate file a user can open, written by `velor mau`.
set(sample_estimate ${PROJECT_BINARY_DIR}/desktop/du-an-mau.dutoan.json)
add_custom_command(OUTPUT ${sample_estimate}
  COMMAND sh -c "\"$1\" mau > \"$2\"" sh $<TARGET_FILE:velor> ${sample_estimate}
  DEPENDS velor VERBATIM)
add_custom_target(velor_sample_estimate ALL DEPENDS ${sample_estimate})
install(FILES ${sample_estimate} DESTINATION ${CMAKE_INSTALL_DATADIR}/velor-pro/mau)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velor-pro)
set(CPACK_PACKAGE_VENDOR Velor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "construction cost estimates (dự toán xây dựng)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velor Pro prepares Vietnamese construction cost estimates: work items with\n\
norm codes, measurement lines whose formulas give quantities, prices of\n\
materials, labour and machines, and the printed, PDF or Excel estimate\n\
dossier, exact to the dong. velor-pro is the desktop program, velor the\n\
command-line tool over the same core.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velor Pro developers <velor-pro@velor.invalid>")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info")
include(CPack)
