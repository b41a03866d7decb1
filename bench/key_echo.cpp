// The floor of the terminal itself: a minimal ncurses program that shows each key
// it reads and its count on the top row, one refresh per key. The feel harness
// times it exactly as it times the program. q ends it.
#include <curses.h>

int main() {
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  curs_set(0);
  mvaddstr(0, 0, "ready");
  refresh();
  long count = 0;
  for (;;) {
    const int key = getch();
    if (key == 'q' || key == ERR) break;
    ++count;
    mvprintw(0, 0, "key %6d  count %8ld", key, count);
    clrtoeol();
    refresh();
  }
  endwin();
  return 0;
}
