# cmake --install puts the headers, both libraries, a CMake package (find_package(Colonnade) gives
# Colonnade::colonnade and Colonnade::platform) and a pkg-config file under the prefix.
include(CMakePackageConfigHelpers)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/include/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/colonnade/platform FILES_MATCHING PATTERN "*.h")
# The driver, the virtual clock and the fault injection, for applications that test their windows the way this
# project tests its own: #include <host/Driver.h>.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/host/include/host
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/colonnade/platform FILES_MATCHING PATTERN "*.h")
# A header whose name ends in Private.h is the library's own business and stays out of the install.
foreach(subsystem IN LISTS COLONNADE_SUBSYSTEMS)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${subsystem}/
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/colonnade FILES_MATCHING PATTERN "*.h" PATTERN "*Private.h" EXCLUDE)
endforeach()

set_target_properties(colonnade_platform PROPERTIES EXPORT_NAME platform)
if(TARGET colonnade)
  set(_installed colonnade colonnade_platform)
else()
  set(_installed colonnade_platform)
endif()
install(TARGETS ${_installed} EXPORT ColonnadeTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/colonnade ${CMAKE_INSTALL_INCLUDEDIR}/colonnade/platform)
install(EXPORT ColonnadeTargets NAMESPACE Colonnade:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Colonnade)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ColonnadeConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ColonnadeConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Colonnade)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ColonnadeConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ColonnadeConfig.cmake ${PROJECT_BINARY_DIR}/ColonnadeConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Colonnade)

configure_file(${PROJECT_SOURCE_DIR}/cmake/colonnade.pc.in ${PROJECT_BINARY_DIR}/colonnade.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/colonnade.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
