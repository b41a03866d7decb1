// The warnings of a run, kept until the calendar has been written. A file can
// give thousands of one kind; each kind names its first few, and one line
// counts the rest, so that a reader sees every kind of trouble and is not
// buried in one.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "gedcom/warning_sink.h"
#include "i18n/language.h"

namespace corvandel::pafcal {

using gedcom::WarningKind;

/// The most warnings of one kind that are named.
inline constexpr std::size_t kNamedWarningsOfAKind = 10;

class WarningLog final : public gedcom::WarningSink {
 public:
  /// Keeps a warning of the GEDCOM reader, to be translated in lines().
  void warn(WarningKind kind, std::string place, i18n::Message what) override;
  /// Keeps a warning of pafcal's own, already in the language.
  void warn(WarningKind kind, std::string text);

  /// The lines to write, without the program's name: the named warnings in
  /// the order they came ("place: what" in the language), then for each kind
  /// that had more, a line that counts the rest ("and 1,214 more dates with no
  /// day in the calendar"). Their control characters become "?", and bytes
  /// that are not UTF-8 U+FFFD, since a warning may quote a file and goes to
  /// a terminal.
  [[nodiscard]] std::vector<std::string> lines(const i18n::Language& language = {}) const;

  /// How many warnings of a kind came, named or not.
  [[nodiscard]] std::size_t count(WarningKind kind) const;

 private:
  // A named warning: pafcal's own text, or a place and a message.
  struct Named {
    std::string text;
    std::string place;
    std::optional<i18n::Message> what;
  };
  bool named(WarningKind kind);

  static constexpr std::size_t kKinds = static_cast<std::size_t>(WarningKind::Private) + 1;
  std::vector<Named> named_;
  std::array<std::size_t, kKinds> counts_{};
};

}  // namespace corvandel::pafcal
