// Where the bytes of a GEDCOM file come from: a plain file read in large
// blocks, or the gedcom.ged inside a GEDZIP, inflated as it is read. The
// reader above never knows which; it asks for the next block until the end.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "i18n/message.h"

namespace corvandel::gedcom {

/// What one read gave: the bytes placed at the front of the buffer (0 at the
/// end of the data), or an error line naming the file and the reason (the
/// data is then unusable; the run ends with exit status 1).
struct ReadResult {
  std::size_t count = 0;
  std::optional<i18n::Message> error;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Fills up to buffer.size() bytes. A count below the size is not the end;
  /// only 0 is.
  [[nodiscard]] virtual ReadResult read(std::span<char> buffer) = 0;
};

/// The error line "FILE: reason" of a file that cannot be read.
[[nodiscard]] i18n::Message fileError(std::string_view file, i18n::Message reason);

/// The error line "FILE: reason" with the system's words for an errno value.
[[nodiscard]] i18n::Message systemError(std::string_view file, int error);

}  // namespace corvandel::gedcom
