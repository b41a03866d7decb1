// Where the bytes of a GEDCOM file come from: a plain file read in large
// blocks, or the gedcom.ged inside a GEDZIP, inflated as it is read. The
// reader above never knows which; it asks for the next block until the end.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace corvandel::gedcom {

/// What one read gave: the bytes placed at the front of the buffer (0 at the
/// end of the data), or an error line naming the file and the reason (the
/// data is then unusable; the run ends with exit status 1).
struct ReadResult {
  std::size_t count = 0;
  std::optional<std::string> error;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Fills up to buffer.size() bytes. A count below the size is not the end;
  /// only 0 is.
  [[nodiscard]] virtual ReadResult read(std::span<char> buffer) = 0;
};

}  // namespace corvandel::gedcom
