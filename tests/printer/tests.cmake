# The real printer: a private CUPS scheduler with a PDF queue as the default
# destination; the program prints a birthday list through lp and the PDF is
# read back with pdftotext. Skipped (exit 77) where it cannot run.
add_test(NAME printer.birthday_list_to_pdf
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/print_birthdays.sh
    $<TARGET_FILE:corvandel> $<TARGET_FILE:paftool> $<TARGET_FILE:e2e_replay>)
set_tests_properties(printer.birthday_list_to_pdf PROPERTIES
  LABELS "printer;terminal" SKIP_RETURN_CODE 77 TIMEOUT 300)
