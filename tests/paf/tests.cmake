# paftool's generated files read back by suites of their own (GEDCOM parsed by
# the test's own line parser, its dates also by the GEDCOM date reader). Debian's python3, so that Debian's python3
# modules (convertdate) import.
find_program(DEBIAN_PYTHON3_PAF python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(DEBIAN_PYTHON3_PAF)
  file(GLOB PAF_SUITES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.py)
  foreach(suite ${PAF_SUITES})
    get_filename_component(name ${suite} NAME_WE)
    string(REGEX REPLACE "_test$" "" name ${name})
    add_test(NAME paf.${name} COMMAND ${DEBIAN_PYTHON3_PAF} ${suite})
    set(environment "CORVANDEL_PAFTOOL=$<TARGET_FILE:paftool>")
    # The GEDCOM date reader's probe (tests/gedcom), when it is built, reads the dates back.
    if(TARGET gedcom_date_probe)
      list(APPEND environment "GEDCOM_DATE_PROBE=$<TARGET_FILE:gedcom_date_probe>")
    endif()
    set_tests_properties(paf.${name} PROPERTIES
      LABELS paf TIMEOUT 300 SKIP_RETURN_CODE 77 ENVIRONMENT "${environment}")
  endforeach()
else()
  message(STATUS "/usr/bin/python3 missing: the paf suites are left out")
endif()
