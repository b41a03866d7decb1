# GEDCOM reading from the outside, under Debian's python3 so that Debian's
# modules import. Dates against an outside oracle: the probe reads date values
# on standard input, a line each, and the suite compares what it prints with
# python3-convertdate. GEDZIPs: zips written by Python's zipfile and the zip
# tool (gedzip_files.py, shared with later suites), some patched into lies or
# made into bombs, streamed through gedzip_cat.
add_executable(gedcom_date_probe ${CMAKE_CURRENT_LIST_DIR}/date_probe.cpp)
target_link_libraries(gedcom_date_probe PRIVATE corvandel_gedcom corvandel_warnings)
add_executable(gedzip_cat ${CMAKE_CURRENT_LIST_DIR}/gedzip_cat.cpp)
target_link_libraries(gedzip_cat PRIVATE corvandel_gedcom corvandel_warnings)

find_program(DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(DEBIAN_PYTHON3)
  # Peak memory is held to a bound only where no sanitizer's shadow memory adds to it.
  set(GEDZIP_SANITIZED 0)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(GEDZIP_SANITIZED 1)
  endif()
  file(GLOB GEDCOM_SUITES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.py)
  foreach(suite ${GEDCOM_SUITES})
    get_filename_component(name ${suite} NAME_WE)
    string(REGEX REPLACE "_test$" "" name ${name})
    add_test(NAME gedcom.${name} COMMAND ${DEBIAN_PYTHON3} ${suite})
    set_tests_properties(gedcom.${name} PROPERTIES
      LABELS gedcom TIMEOUT 300 SKIP_RETURN_CODE 77
      ENVIRONMENT "GEDCOM_DATE_PROBE=$<TARGET_FILE:gedcom_date_probe>;GEDZIP_CAT=$<TARGET_FILE:gedzip_cat>;GEDZIP_SANITIZED=${GEDZIP_SANITIZED}")
  endforeach()
else()
  message(STATUS "/usr/bin/python3 missing: the GEDCOM suites are left out")
endif()
