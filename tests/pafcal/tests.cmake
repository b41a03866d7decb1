# pafcal from the outside: the program run on databases written by paftool,
# its output read back by real readers (Python's csv and json, and the calendar
# clients). Debian's python3 is used, so that Debian's python3 modules import.
find_program(DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
# A sanitizer build's programs are not measured for memory.
set(PAFCAL_SANITIZED "")
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(PAFCAL_SANITIZED 1)
endif()
if(DEBIAN_PYTHON3)
  file(GLOB PAFCAL_SUITES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.py)
  foreach(suite ${PAFCAL_SUITES})
    get_filename_component(name ${suite} NAME_WE)
    string(REGEX REPLACE "_test$" "" name ${name})
    add_test(NAME pafcal.${name} COMMAND ${DEBIAN_PYTHON3} ${suite})
    set_tests_properties(pafcal.${name} PROPERTIES
      LABELS pafcal TIMEOUT 300 SKIP_RETURN_CODE 77
      ENVIRONMENT_MODIFICATION "${CORVANDEL_CLEAR_LOCALE}"
      ENVIRONMENT "PAFCAL=$<TARGET_FILE:pafcal>;CORVANDEL_PAFTOOL=$<TARGET_FILE:paftool>;CORVANDEL_E2E_REPLAY=$<TARGET_FILE:e2e_replay>;CORVANDEL_TEST_DIR=${CMAKE_CURRENT_SOURCE_DIR};CORVANDEL_BUILD_DIR=${CMAKE_BINARY_DIR};PAFCAL_SANITIZED=${PAFCAL_SANITIZED};CORVANDEL_SOURCE_DIR=${PROJECT_SOURCE_DIR};CORVANDEL_LOCALE_DIR=${PAFCAL_LOCALE_DIR}")
  endforeach()
else()
  message(STATUS "/usr/bin/python3 missing: the pafcal suites are left out")
endif()
