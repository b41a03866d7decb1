// File channels: open files known by number, the lowest free number first.
//
// Channel 1 holds the output file for the length of one list; each PAF read
// takes the lowest free channel, reads one record and closes it again. The PAF
// files are opened read-only, never created, and never block: a missing file
// reads as empty, and anything but a regular file is fault 75. Output files are
// written through line by line, each line whole or not at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tui/dos_file_system.h"
#include "tui/fault.h"

namespace corvandel::tui {

/// The open channels of one run; closes whatever is still open when it ends.
class FileChannels {
 public:
  explicit FileChannels(const DosFileSystem& fileSystem);
  ~FileChannels();
  FileChannels(const FileChannels&) = delete;
  FileChannels& operator=(const FileChannels&) = delete;

  /// The lowest channel number from 1 up that is not open.
  [[nodiscard]] int freeChannel() const;

  /// Opens a file for reading records of recordLength bytes. A missing file is
  /// an empty one (nothing is created).
  [[nodiscard]] std::optional<Fault> openRandom(std::string_view dosPath, int channel,
                                                int recordLength);
  /// Reads record n (from 1) into record, whose size is the record length; bytes
  /// past the end of the file read as zero. Fault 63 when n is 0 or less.
  [[nodiscard]] std::optional<Fault> readRecord(int channel, std::int32_t n,
                                                std::span<std::uint8_t> record);

  /// Opens a file for reading bytes from its start; a missing file is empty.
  [[nodiscard]] std::optional<Fault> openBinary(std::string_view dosPath, int channel);
  /// The next count bytes; fewer, or none, at the end of the file.
  [[nodiscard]] Result<std::string> readBytes(int channel, int count);

  /// Creates the file, or empties an existing one, for writing text. Fault 75 for a
  /// directory, pipe or socket; a character device is written as it is.
  [[nodiscard]] std::optional<Fault> openOutput(std::string_view dosPath, int channel);
  /// Writes one whole line's bytes (line end included) straight to the file. On a
  /// fault the file is cut back to where the line began: nothing of it remains.
  [[nodiscard]] std::optional<Fault> writeLine(int channel, std::string_view bytes);

  /// Closes the channel (nothing happens when it is not open).
  [[nodiscard]] std::optional<Fault> closeChannel(int channel);
  /// Closes every channel, as the program ends.
  void closeAll();

 private:
  struct Channel {
    bool open = false;
    int fd = -1;  // -1: a missing file, read as empty
    bool output = false;
    bool regular = false;
    int recordLength = 0;
    std::int64_t position = 0;  // where readBytes goes on, or the next output line begins
  };
  /// The open channel of that number, or nothing.
  Channel* find(int channel);
  /// Makes the channel open with what `opened` holds.
  void install(int channel, Channel opened);
  /// Opens a host path already known to name a regular file; false when it no
  /// longer does, and the caller then resolves the DOS path afresh.
  bool reopenKnown(const std::filesystem::path& path, Channel& channel) const;

  const DosFileSystem& fileSystem_;
  // Channel n at index n - 1. A PAF read opens and closes a channel for every
  // record, so the slots are kept and reused rather than made for each open.
  std::vector<Channel> channels_;
  // The host file that each DOS path text opened for reading last named, while
  // it stays a regular file: each PAF read opens its file anew, and resolving
  // the DOS path again each time would cost more than the read itself.
  std::map<std::string, std::filesystem::path, std::less<>> knownFiles_;
};

}  // namespace corvandel::tui
