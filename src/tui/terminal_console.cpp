// The ncursesw backend. It owns curses, the terminal modes and the signals, and
// undoes each in reverse order on every way out: the destructor on an ordinary
// return, and the signal path, which restores the terminal before the process
// ends with status 128 + n.
//
// Keys are read without waiting (nodelay) into a queue; every wait for a key
// blocks in ppoll() on standard input with the handled signals unblocked only
// inside it, so a signal that arrives just before the wait still wakes it.
// Elsewhere a check for a signal is one load of a lock-free atomic, with no
// system call, so a list on the terminal costs what it costs headless.
#include "tui/terminal_console.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <cwchar>
#include <string_view>
#include <vector>

#include "text/cp437.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace corvandel::tui {

namespace {

// The last signal, the only state a handler touches. A signal that ends the
// program outranks a suspension, which outranks a redraw, so a later, milder
// signal never hides an earlier one that matters more. Lock-free, so that a
// handler may change it and the program may take it without holding signals off.
std::atomic<int> lastSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler needs a lock-free flag");

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int kHandledSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGWINCH, SIGCONT};

int signalRank(int signal) {
  switch (signal) {
    case 0:
      return 0;
    case SIGWINCH:
    case SIGCONT:
      return 1;
    case SIGTSTP:
      return 2;
    default:
      return 3;
  }
}

extern "C" void recordSignal(int signal) {
  // A handler for another signal may run between the load and the store; the
  // exchange then fails and the ranks are compared again with what it stored.
  int recorded = lastSignal.load();
  while (signalRank(signal) >= signalRank(recorded))
    if (lastSignal.compare_exchange_weak(recorded, signal)) return;
}

sigset_t handledSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kHandledSignals) sigaddset(&set, signal);
  return set;
}

/// Takes the recorded signal and clears it in one atomic exchange, so that no
/// signal slips in between; 0 when none came. Most calls find none: a plain
/// load decides that.
int takeSignal() {
  if (lastSignal.load(std::memory_order_relaxed) == 0) return 0;
  return lastSignal.exchange(0);
}

constexpr auto kRefreshInterval = std::chrono::milliseconds(33);
// Only a safety net: signals and input wake the wait at once.
constexpr int kWaitTimeoutSeconds = 1;
// Keys kept while the program is busy or the terminal too small.
constexpr std::size_t kMaxPendingKeys = 1024;
// Wake-ups that found the input readable yet yielded no key; this many in a row
// means the terminal is gone.
constexpr int kMaxEmptyWakeUps = 1000;

// CGA colour numbers 0..7 as curses colours.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum class ColourDepth { Bright16, Basic8, None };

bool localeIsUtf8() {
  std::string codeset = nl_langinfo(CODESET);
  std::transform(codeset.begin(), codeset.end(), codeset.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return codeset == "UTF-8" || codeset == "UTF8";
}

/// One line on what is wrong with the terminal type in TERM.
std::string terminalTypeProblem(std::string_view problem) {
  const char* type = std::getenv("TERM");
  return "corvandel: the terminal type \"" + std::string(type != nullptr ? type : "") + "\" " +
         std::string(problem) + " (see TERM)";
}

/// The ncurses key (function key or character) as a KeyCode; kNone for what the
/// program has no key for. Esc is decided by the caller (Alt combinations).
KeyCode keyFromCurses(bool functionKey, wint_t value) {
  if (functionKey) {
    switch (value) {
      case KEY_UP: return keys::kUp;
      case KEY_DOWN: return keys::kDown;
      case KEY_LEFT: return keys::kLeft;
      case KEY_RIGHT: return keys::kRight;
      case KEY_PPAGE:
      case KEY_A3: return keys::kPgUp;
      case KEY_NPAGE:
      case KEY_C3: return keys::kPgDn;
      case KEY_HOME:
      case KEY_A1:
      case KEY_FIND: return keys::kHome;
      case KEY_END:
      case KEY_C1:
      case KEY_SELECT: return keys::kEnd;
      case KEY_IC: return keys::kInsert;
      case KEY_DC: return keys::kDelete;
      case KEY_BTAB: return keys::kShiftTab;
      case KEY_ENTER: return keys::kEnter;
      case KEY_BACKSPACE: return keys::kBackspace;
      case KEY_F(11): return keys::kF11;
      case KEY_F(12): return keys::kF12;
      default:
        if (value >= static_cast<wint_t>(KEY_F(1)) && value <= static_cast<wint_t>(KEY_F(10)))
          return static_cast<KeyCode>(keys::kF1 + 0x100 * static_cast<int>(value - KEY_F(1)));
        return keys::kNone;  // resize, modified keys (the mouse is read apart)
    }
  }
  if (value == 10 || value == 13) return keys::kEnter;
  if (value == 8 || value == 127) return keys::kBackspace;
  if (value < 127) return static_cast<KeyCode>(value);  // Ctrl+letters, Tab, printables; 0 is none
  // A character beyond ASCII is typed as its CP437 code where CP437 has it; the
  // glyphs of codes below 128 (smileys, arrows) would act as control keys, so they
  // count as missing.
  const std::optional<std::uint8_t> code = text::cp437FromCodePoint(static_cast<char32_t>(value));
  if (code && *code >= 128) return static_cast<KeyCode>(*code);
  return keys::kNone;
}

// The mouse reports the program reads: the left button pressed and released
// apart (no click is made of them here), the other buttons pressed, and the
// wheel, whose steps come as presses of buttons 4 and 5.
constexpr mmask_t kMouseReports = BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON2_PRESSED |
                                  BUTTON3_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED;

std::optional<MouseAction> mouseAction(mmask_t buttons) {
  if ((buttons & BUTTON1_PRESSED) != 0) return MouseAction::LeftPress;
  if ((buttons & BUTTON1_RELEASED) != 0) return MouseAction::LeftRelease;
  if ((buttons & BUTTON4_PRESSED) != 0) return MouseAction::WheelUp;
  if ((buttons & BUTTON5_PRESSED) != 0) return MouseAction::WheelDown;
  if ((buttons & (BUTTON2_PRESSED | BUTTON3_PRESSED)) != 0) return MouseAction::OtherPress;
  return std::nullopt;
}

// Where the 80x25 screen stands on the terminal: at its centre.
int screenTop() { return (LINES - ScreenModel::kRows) / 2; }
int screenLeft() { return (COLS - ScreenModel::kColumns) / 2; }

// Sequences of common terminals that a terminfo entry may lack. Each is added
// only where the entry binds nothing to it.
struct ExtraKey {
  const char* sequence;
  int key;
};
const ExtraKey kExtraKeys[] = {
    {"\033[A", KEY_UP},     {"\033[B", KEY_DOWN},   {"\033[C", KEY_RIGHT},   {"\033[D", KEY_LEFT},
    {"\033OA", KEY_UP},     {"\033OB", KEY_DOWN},   {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME},   {"\033[F", KEY_END},    {"\033OH", KEY_HOME},    {"\033OF", KEY_END},
    {"\033[1~", KEY_HOME},  {"\033[4~", KEY_END},   {"\033[7~", KEY_HOME},   {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},    {"\033[3~", KEY_DC},    {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},
    {"\033[Z", KEY_BTAB},   {"\033OM", KEY_ENTER},  {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},
    {"\033OR", KEY_F(3)},   {"\033OS", KEY_F(4)},   {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)}, {"\033[14~", KEY_F(4)}, {"\033[15~", KEY_F(5)},  {"\033[17~", KEY_F(6)},
    {"\033[18~", KEY_F(7)}, {"\033[19~", KEY_F(8)}, {"\033[20~", KEY_F(9)},  {"\033[21~", KEY_F(10)},
    {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
};

}  // namespace

// The curses screen and everything set up around it, undone in reverse order.
struct TerminalConsole::Curses {
  SCREEN* screen = nullptr;
  struct sigaction savedActions[std::size(kHandledSignals)] = {};
  struct sigaction savedPipeAction = {};
  bool signalsInstalled = false;
  bool utf8 = false;
  ColourDepth depth = ColourDepth::None;
  std::array<wchar_t, 256> glyphs{};

  Curses() = default;
  Curses(const Curses&) = delete;
  Curses& operator=(const Curses&) = delete;

  ~Curses() {
    if (screen != nullptr) {
      endwin();
      delscreen(screen);
    }
    restoreSignals();
  }

  void installSignals() {
    struct sigaction action {};
    action.sa_handler = recordSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes resume after a handler; ppoll() still returns at once.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
      const int signal = kHandledSignals[i];
      sigaction(signal, nullptr, &savedActions[i]);
      // A signal the caller chose to ignore (nohup, a background job) stays ignored.
      if (savedActions[i].sa_handler == SIG_IGN && signal != SIGWINCH && signal != SIGCONT)
        continue;
      sigaction(signal, &action, nullptr);
    }
    // The spooler may stop reading early; its exit status tells, not SIGPIPE.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &savedPipeAction);
    signalsInstalled = true;
  }

  void restoreSignals() {
    if (!signalsInstalled) return;
    sigaction(SIGPIPE, &savedPipeAction, nullptr);
    for (std::size_t i = std::size(kHandledSignals); i-- > 0;)
      sigaction(kHandledSignals[i], &savedActions[i], nullptr);
    signalsInstalled = false;
  }

  /// Puts the terminal modes the program reads keys in: characters at once, no
  /// echo, Enter as CR, keypad sequences decoded, a short Esc delay, flow
  /// control off (Ctrl+S and Ctrl+Q are keys). Ctrl+C, Ctrl+\ and Ctrl+Z keep
  /// their signals.
  void setModes() {
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);  // reads never wait: the waits are our own ppoll()
    set_escdelay(25);
    for (const ExtraKey& extra : kExtraKeys)
      if (key_defined(extra.sequence) == 0) define_key(extra.sequence, extra.key);
    termios modes{};
    if (tcgetattr(STDIN_FILENO, &modes) == 0) {
      modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
      modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);  // Ctrl+V and Ctrl+O are keys too
      tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    }
    def_prog_mode();  // what endwin's counterpart restores after a suspension
    curs_set(0);
    leaveok(stdscr, TRUE);
  }

  /// Turns mouse reporting on where the terminal has it; elsewhere nothing is
  /// sent. Presses and releases come apart at once (no click interval). endwin
  /// turns reporting off again, on every way out and before a suspension, and
  /// the first refresh after the suspension turns it back on.
  void enableMouse() {
    mouseinterval(0);
    mousemask(kMouseReports, nullptr);
  }

  /// Colour pairs for every foreground and background. Pair 0 is grey on black,
  /// the program's normal colours; the other pairs follow from it by flipping
  /// the foreground's low bits, so that all combinations fit 128 (or 64) pairs.
  void setColours() {
    if (!has_colors() || start_color() == ERR) return;
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    if (COLORS >= 16 && COLOR_PAIRS >= 128) {
      depth = ColourDepth::Bright16;
      for (int background = 0; background < 8; ++background)
        for (int foreground = 0; foreground < 16; ++foreground) {
          const int pair = background * 16 + (foreground ^ 7);
          if (pair == 0) continue;
          init_pair(static_cast<short>(pair),
                    static_cast<short>(kCursesColour[foreground & 7] + (foreground & 8)),
                    kCursesColour[background]);
        }
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
      depth = ColourDepth::Basic8;
      for (int background = 0; background < 8; ++background)
        for (int foreground = 0; foreground < 8; ++foreground) {
          const int pair = background * 8 + (foreground ^ 7);
          if (pair == 0) continue;
          init_pair(static_cast<short>(pair), kCursesColour[foreground],
                    kCursesColour[background]);
        }
    }
  }

  /// The wide character for each CP437 code: its glyph in a UTF-8 locale when
  /// the terminal shows it one cell wide, else its ASCII stand-in.
  void buildGlyphs() {
    for (int code = 0; code < 256; ++code) {
      const auto byte = static_cast<std::uint8_t>(code);
      wchar_t glyph = static_cast<unsigned char>(text::asciiStandIn(byte));
      if (utf8) {
        const std::string_view text = text::glyphUtf8(byte);
        std::mbstate_t state{};
        wchar_t decoded = 0;
        const std::size_t used = std::mbrtowc(&decoded, text.data(), text.size(), &state);
        if (used == text.size() && decoded != 0 && wcwidth(decoded) == 1) glyph = decoded;
      }
      glyphs[static_cast<std::size_t>(code)] = glyph;
    }
  }

  /// The curses rendition of a CGA attribute byte.
  void rendition(std::uint8_t attribute, attr_t& attrs, short& pair) const {
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    attrs = (attribute & 0x80) != 0 ? A_BLINK : A_NORMAL;
    switch (depth) {
      case ColourDepth::Bright16:
        pair = static_cast<short>(background * 16 + (foreground ^ 7));
        break;
      case ColourDepth::Basic8:
        pair = static_cast<short>(background * 8 + ((foreground & 7) ^ 7));
        if (foreground >= 8) attrs |= A_BOLD;
        break;
      case ColourDepth::None:
        pair = 0;
        if (foreground >= 8) attrs |= A_BOLD;
        if (background != 0) attrs |= A_REVERSE;
        break;
    }
  }
};

std::unique_ptr<TerminalConsole> TerminalConsole::open(std::string& whyNot) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    whyNot = "corvandel: standard input and output must be a terminal";
    return nullptr;
  }
  // Only the character type follows the user's locale: the glyphs and the keys
  // need it, and nothing else of the program depends on a locale.
  std::setlocale(LC_CTYPE, "");
  auto curses = std::make_unique<Curses>();
  curses->utf8 = localeIsUtf8();
  // Our handlers come first, so that ncurses installs none of its own.
  curses->installSignals();
  curses->screen = newterm(nullptr, stdout, stdin);
  if (curses->screen == nullptr) {
    whyNot = terminalTypeProblem("is unknown");
    return nullptr;
  }
  set_term(curses->screen);
  // A terminal that cannot place the cursor (dumb, a printing terminal) would
  // show the screen as a jumble.
  const char* placeCursor = tigetstr("cup");
  if (placeCursor == nullptr || placeCursor == reinterpret_cast<const char*>(-1)) {
    whyNot = terminalTypeProblem("cannot place the cursor");
    return nullptr;
  }
  curses->setModes();
  curses->enableMouse();
  curses->setColours();
  curses->buildGlyphs();
  return std::unique_ptr<TerminalConsole>(new TerminalConsole(std::move(curses)));
}

TerminalConsole::TerminalConsole(std::unique_ptr<Curses> curses) : curses_(std::move(curses)) {}

TerminalConsole::~TerminalConsole() = default;

void TerminalConsole::handleSignals() {
  const int signal = takeSignal();
  if (signal == 0) return;
  if (std::find(std::begin(kEndingSignals), std::end(kEndingSignals), signal) !=
      std::end(kEndingSignals))
    endProcess(signal);
  if (signal == SIGTSTP) {
    endwin();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &byDefault, &ours);
    raise(SIGTSTP);  // stops here until SIGCONT; an orphaned process group goes on
    sigaction(SIGTSTP, &ours, nullptr);
  }
  // A resize, a resume or a suspension: the terminal is drawn afresh at its size.
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  redrawAll_ = true;
  noticeShown_ = false;
}

void TerminalConsole::endProcess(int signal) {
  curses_.reset();  // endwin and the signal dispositions, as on an ordinary return
  // Ending here loses nothing: the output file is written through line by line
  // with no buffer of ours, so it already ends after the last whole line. A
  // gathered print job is not handed to the spooler.
  std::_Exit(128 + signal);
}

void TerminalConsole::readAvailableKeys() {
  for (;;) {
    wint_t value = 0;
    const int kind = wget_wch(stdscr, &value);
    if (kind == ERR) return;
    if (kind == OK && value == 27) {
      // Esc followed at once by another key (ncurses has already waited the Esc
      // delay for it) is an Alt combination: both are dropped.
      wint_t next = 0;
      const int nextKind = wget_wch(stdscr, &next);
      if (nextKind == ERR) {
        keep(keys::kEsc);
        return;
      }
      if (nextKind == KEY_CODE_YES && (next == KEY_RESIZE || next == KEY_MOUSE)) keep(keys::kEsc);
      if (nextKind == KEY_CODE_YES && next == KEY_MOUSE) keepMouseReports();
      continue;
    }
    if (kind == KEY_CODE_YES && value == KEY_MOUSE) {
      keepMouseReports();
      continue;
    }
    keep(keyFromCurses(kind == KEY_CODE_YES, value));
  }
}

void TerminalConsole::keep(KeyCode key) {
  if (key != keys::kNone && pending_.size() < kMaxPendingKeys) pending_.push_back({key, {}});
}

void TerminalConsole::keepMouseReports() {
  // Reports that arrive in one burst (a quick click over a slow line) are
  // announced once, and ncurses hands them out newest first.
  std::vector<MEVENT> events;
  for (MEVENT event{}; getmouse(&event) == OK; event = MEVENT{}) events.push_back(event);
  for (auto event = events.rbegin(); event != events.rend(); ++event) {
    const std::optional<MouseAction> action = mouseAction(event->bstate);
    if (!action || pending_.size() >= kMaxPendingKeys) continue;
    // While the terminal is too small no cell of the screen is shown.
    MouseReport report{*action, 0, 0};
    if (LINES >= ScreenModel::kRows && COLS >= ScreenModel::kColumns) {
      report.row = event->y - screenTop() + 1;
      report.column = event->x - screenLeft() + 1;
    }
    pending_.push_back({keys::kNone, report});
  }
}

// The handled signals are held off from the look at the flag until ppoll(),
// which lets them in only while it sleeps: a signal that comes between the two
// still wakes it. These calls are made once a wait, never between waits.
TerminalConsole::Wake TerminalConsole::waitForInput() {
  const sigset_t handled = handledSignalSet();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &handled, &previous);
  Wake wake = Wake::Signal;
  if (lastSignal.load() == 0) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const timespec timeout{kWaitTimeoutSeconds, 0};
    const int ready = ppoll(&input, 1, &timeout, &previous);
    if (ready > 0)
      wake = (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 ? Wake::HangUp : Wake::Input;
    else
      wake = ready == 0 ? Wake::Timeout : Wake::Signal;
  }
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  return wake;
}

void TerminalConsole::waitForEvent() {
  const Wake wake = waitForInput();
  if (wake == Wake::HangUp) endProcess(SIGHUP);
  if (wake != Wake::Input) return;
  const std::size_t before = pending_.size();
  readAvailableKeys();
  // Readable input that never yields a key, over and over, is a terminal that is
  // gone without a hang-up.
  emptyWakeUps_ = pending_.size() == before ? emptyWakeUps_ + 1 : 0;
  if (emptyWakeUps_ >= kMaxEmptyWakeUps) endProcess(SIGHUP);
}

bool TerminalConsole::sizeFits() {
  if (LINES >= ScreenModel::kRows && COLS >= ScreenModel::kColumns) {
    if (noticeShown_) {
      noticeShown_ = false;
      redrawAll_ = true;
    }
    return true;
  }
  if (!noticeShown_) {
    const std::string notice = "Enlarge the terminal to 80x25 (now " + std::to_string(COLS) +
                               "x" + std::to_string(LINES) + ").";
    curs_set(0);
    cursorShown_ = false;
    wattrset(stdscr, A_NORMAL);
    wcolor_set(stdscr, 0, nullptr);
    werase(stdscr);
    mvwaddnstr(stdscr, 0, 0, notice.c_str(), COLS);
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    noticeShown_ = true;
    redrawAll_ = true;
  }
  return false;
}

void TerminalConsole::waitUntilLargeEnough() {
  for (;;) {
    handleSignals();
    if (sizeFits()) return;
    waitForEvent();
  }
}

void TerminalConsole::draw(const ScreenModel& screen) {
  const int top = screenTop();
  const int left = screenLeft();
  const bool all = redrawAll_;
  if (all) {
    wattrset(stdscr, A_NORMAL);
    wcolor_set(stdscr, 0, nullptr);
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    auto& drawnRow = drawn_[static_cast<std::size_t>(row - 1)];
    for (int column = 1; column <= ScreenModel::kColumns; ++column) {
      const Cell& cell = screen.cell(row, column);
      Cell& drawnCell = drawnRow[static_cast<std::size_t>(column - 1)];
      if (!all && cell == drawnCell) continue;
      drawnCell = cell;
      attr_t attrs = A_NORMAL;
      short pair = 0;
      curses_->rendition(cell.attribute, attrs, pair);
      const wchar_t text[2] = {curses_->glyphs[cell.character], L'\0'};
      cchar_t glyph{};
      setcchar(&glyph, text, attrs, pair, nullptr);
      // The bottom-right cell of an exactly 80x25 terminal reports an error after
      // it is written, since the cursor cannot move on; the cell is drawn.
      mvwadd_wch(stdscr, top + row - 1, left + column - 1, &glyph);
    }
  }
  redrawAll_ = false;

  const bool showCursor = screen.cursorVisible();
  if (cursorShown_ != showCursor) {
    curs_set(showCursor ? 1 : 0);
    leaveok(stdscr, showCursor ? FALSE : TRUE);
    cursorShown_ = showCursor;
  }
  if (showCursor)
    wmove(stdscr, top + screen.cursorRow() - 1,
          left + std::min(screen.cursorColumn(), ScreenModel::kColumns) - 1);
  wnoutrefresh(stdscr);
  doupdate();

  if (screen.beeps() < beepsSounded_) beepsSounded_ = screen.beeps();
  // A burst of bells sounds as one; a few are enough to be heard.
  for (std::uint64_t i = beepsSounded_; i < screen.beeps() && i < beepsSounded_ + 3; ++i) beep();
  beepsSounded_ = screen.beeps();
  drawnModel_ = &screen;
  drawnVersion_ = screen.version();
  lastRefresh_ = std::chrono::steady_clock::now();
}

void TerminalConsole::drawIfChanged(const ScreenModel& screen) {
  if (!redrawAll_ && drawnModel_ == &screen && drawnVersion_ == screen.version() &&
      beepsSounded_ == screen.beeps())
    return;
  draw(screen);
}

void TerminalConsole::present(const ScreenModel& screen) {
  handleSignals();
  model_ = &screen;
  if (std::chrono::steady_clock::now() - lastRefresh_ < kRefreshInterval && !redrawAll_) return;
  waitUntilLargeEnough();
  drawIfChanged(screen);
}

void TerminalConsole::presentNow(const ScreenModel& screen) {
  handleSignals();
  model_ = &screen;
  // A terminal too small shows the notice; nothing waits for it to grow now.
  if (sizeFits()) drawIfChanged(screen);
}

KeyCode TerminalConsole::pollKey() {
  handleSignals();
  readAvailableKeys();
  while (!pending_.empty() && pending_.front().mouse) pending_.pop_front();
  if (pending_.empty() || !sizeFits()) return keys::kNone;
  const KeyCode key = pending_.front().key;
  pending_.pop_front();
  return key;
}

ConsoleInput TerminalConsole::waitInput() {
  for (;;) {
    handleSignals();
    readAvailableKeys();
    if (!sizeFits()) {
      waitForEvent();
      continue;
    }
    if (model_ != nullptr) {
      drawIfChanged(*model_);
    } else if (redrawAll_) {
      werase(stdscr);
      clearok(curscr, TRUE);
      wnoutrefresh(stdscr);
      doupdate();
      redrawAll_ = false;
    }
    if (!pending_.empty()) {
      const ConsoleInput input = pending_.front();
      pending_.pop_front();
      return input;
    }
    waitForEvent();
  }
}

std::optional<Fault> TerminalConsole::printLine(std::span<const std::uint8_t> line) {
  printer_.printLine(line);  // gathered in memory: nothing can fail before the job ends
  return std::nullopt;
}

std::optional<Fault> TerminalConsole::endPrintJob() { return printer_.endPrintJob(); }

void TerminalConsole::dropPrintJob() { printer_.dropPrintJob(); }

std::string TerminalConsole::systemDate() {
  tzset();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

}  // namespace corvandel::tui
