# GEDZIP reading from the outside: zips written by Python's zipfile and the zip
# tool (tests/gedcom/gedzip_files.py, shared with later suites), some patched
# into lies or made into bombs, streamed through gedzip_cat.
add_executable(gedzip_cat ${CMAKE_CURRENT_LIST_DIR}/gedzip_cat.cpp)
target_link_libraries(gedzip_cat PRIVATE corvandel_gedcom corvandel_warnings)

find_program(DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(DEBIAN_PYTHON3)
  # Peak memory is held to a bound only where no sanitizer's shadow memory adds to it.
  set(GEDZIP_SANITIZED 0)
  if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(GEDZIP_SANITIZED 1)
  endif()
  add_test(NAME gedzip.source COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/gedzip_source_test.py)
  set_tests_properties(gedzip.source PROPERTIES
    LABELS unit TIMEOUT 300 SKIP_RETURN_CODE 77
    ENVIRONMENT "GEDZIP_CAT=$<TARGET_FILE:gedzip_cat>;GEDZIP_SANITIZED=${GEDZIP_SANITIZED}")
else()
  message(STATUS "/usr/bin/python3 missing: the GEDZIP suite is left out")
endif()
