# The real terminal: the program and a key probe run in tmux at 80x25, keys go in
# with send-keys and the screen comes back with capture-pane.
find_package(Python3 COMPONENTS Interpreter)
find_program(TMUX_PROGRAM tmux)

add_executable(terminal_key_probe ${CMAKE_CURRENT_LIST_DIR}/key_probe.cpp)
target_link_libraries(terminal_key_probe PRIVATE corvandel_core corvandel_warnings)

if(Python3_Interpreter_FOUND AND TMUX_PROGRAM)
  set(TERMINAL_TESTS keys arguments program mouse)
  foreach(name ${TERMINAL_TESTS})
    add_test(NAME terminal.${name}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/${name}_test.py)
    set_tests_properties(terminal.${name} PROPERTIES
      LABELS terminal
      TIMEOUT 120
      ENVIRONMENT "CORVANDEL_PROGRAM=$<TARGET_FILE:corvandel>;CORVANDEL_PAFTOOL=$<TARGET_FILE:paftool>;CORVANDEL_KEY_PROBE=$<TARGET_FILE:terminal_key_probe>;CORVANDEL_TEST_DIR=${CMAKE_CURRENT_SOURCE_DIR};CORVANDEL_BUILD_DIR=${CMAKE_BINARY_DIR};TMUX_PROGRAM=${TMUX_PROGRAM}")
  endforeach()
else()
  message(STATUS "tmux or python3 missing: the terminal tests are left out")
endif()
