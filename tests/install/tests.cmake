# Installation: a plain install into a temporary prefix, and the Debian package
# built, inspected, unpacked, run and checked by lintian. Skipped (exit 77) where
# the tools they need are missing.
add_test(NAME install.prefix
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
# Both tests install from the one build folder (cpack through its own staging),
# so they never run at the same time.
set_tests_properties(install.prefix PROPERTIES
  LABELS install SKIP_RETURN_CODE 77 TIMEOUT 120 RESOURCE_LOCK build_install
  ENVIRONMENT "CORVANDEL_CMAKE=${CMAKE_COMMAND};CORVANDEL_MAN_SOURCES=${PROJECT_SOURCE_DIR}/man;CORVANDEL_PO_DIR=${PROJECT_SOURCE_DIR}/po")

# A sanitizer build is no package: its programs need the sanitizer runtimes.
find_package(Python3 COMPONENTS Interpreter)
find_program(TMUX_PROGRAM tmux)
if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize" AND Python3_Interpreter_FOUND AND TMUX_PROGRAM)
  add_test(NAME install.debian_package
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/package_test.py)
  set_tests_properties(install.debian_package PROPERTIES
    LABELS "install;package" SKIP_RETURN_CODE 77 TIMEOUT 300 RESOURCE_LOCK build_install
    ENVIRONMENT "CORVANDEL_CPACK=${CMAKE_CPACK_COMMAND};CORVANDEL_BUILD_DIR=${CMAKE_BINARY_DIR};CORVANDEL_VERSION=${PROJECT_VERSION};CORVANDEL_SAMPLE=${PROJECT_SOURCE_DIR}/sample/family.txt;TMUX_PROGRAM=${TMUX_PROGRAM}")
endif()
