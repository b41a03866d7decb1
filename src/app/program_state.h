// The state of one run: the constants set at start-up and the choices the menus
// settle, which the list step reads.
#pragma once

#include <cstdint>
#include <string>

#include "lists/list_kind.h"
#include "output/output_target.h"

namespace corvandel::app {

/// A foreground and a background colour number.
struct ColourPair {
  int foreground;
  int background;
};

inline constexpr ColourPair kBackdropColours{7, 0};
inline constexpr ColourPair kNormalColours{7, 1};
inline constexpr ColourPair kAlertColours{14, 4};
inline constexpr ColourPair kProgressColours{2, 1};
/// Where fault reports stand, and the hint under them.
inline constexpr int kAlertRow = 13;
inline constexpr int kAlertColumn = 10;
inline constexpr int kHintRow = 16;
inline constexpr int kLinesPerScreen = 22;
inline constexpr int kLinesPerPage = 60;
/// The output file's channel, open from the output set-up to the end of a list.
inline constexpr int kOutputChannel = 1;

/// What the run has settled so far.
struct ProgramState {
  int currentYear = 0;                             // from the system date, once
  std::string dbPath;                              // prefix of the PAF file names
  std::int32_t individualCount = 0;
  std::int32_t marriageCount = 0;
  output::OutputTarget outputTarget = output::OutputTarget::Screen;
  bool csvMode = false;                            // false at every output menu
  std::string outputPath;
  lists::ListKind listKind = lists::ListKind::AllBirthdays;
};

}  // namespace corvandel::app
