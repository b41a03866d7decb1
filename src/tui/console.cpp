/*
 * Repeats waitInput, dropping mouse reports, until a key comes.
 */
#include "tui/console.h"

namespace corvandel::tui {

KeyCode Console::waitKey() {
  for (;;)
    if (const ConsoleInput input = waitInput(); !input.mouse) return input.key;
}

}  // namespace corvandel::tui
