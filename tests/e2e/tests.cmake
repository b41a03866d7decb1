# End to end: each key script in scripts/ runs on the headless console (through
# e2e_replay) and as the real program in tmux, and every key wait must show the
# same screen, text and colours. The fault and terminal tests drive the real
# program alone.
add_executable(e2e_replay ${CMAKE_CURRENT_LIST_DIR}/replay.cpp)
target_link_libraries(e2e_replay PRIVATE corvandel_core corvandel_warnings)

find_package(Python3 COMPONENTS Interpreter)
find_program(TMUX_PROGRAM tmux)
if(Python3_Interpreter_FOUND AND TMUX_PROGRAM)
  set(E2E_ENVIRONMENT
    "CORVANDEL_PROGRAM=$<TARGET_FILE:corvandel>"
    "CORVANDEL_PAFTOOL=$<TARGET_FILE:paftool>"
    "CORVANDEL_E2E_REPLAY=$<TARGET_FILE:e2e_replay>"
    "CORVANDEL_TEST_DIR=${CMAKE_CURRENT_SOURCE_DIR}"
    "CORVANDEL_BUILD_DIR=${CMAKE_BINARY_DIR}"
    "TMUX_PROGRAM=${TMUX_PROGRAM}")
  file(GLOB E2E_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/scripts/*.keys)
  foreach(script ${E2E_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME e2e.${name}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/e2e.py ${script})
    set_tests_properties(e2e.${name} PROPERTIES
      LABELS "terminal;e2e" TIMEOUT 120 SKIP_RETURN_CODE 77 ENVIRONMENT "${E2E_ENVIRONMENT}")
  endforeach()
  file(GLOB E2E_SUITES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.py)
  foreach(suite ${E2E_SUITES})
    get_filename_component(name ${suite} NAME_WE)
    string(REGEX REPLACE "_test$" "" name ${name})
    add_test(NAME e2e.${name}
      COMMAND ${Python3_EXECUTABLE} ${suite})
    set_tests_properties(e2e.${name} PROPERTIES
      LABELS "terminal;e2e" TIMEOUT 180 SKIP_RETURN_CODE 77 ENVIRONMENT "${E2E_ENVIRONMENT}")
  endforeach()
else()
  message(STATUS "tmux or python3 missing: the end-to-end tests are left out")
endif()
