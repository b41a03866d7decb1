// The record counts in the headers of INDIV2.DAT and MARR2.DAT.
//
// A header is the first 21 bytes of the file; bytes 2 to 11 hold the count as
// decimal text.
#pragma once

#include <cstdint>
#include <string_view>

#include "tui/fault.h"
#include "tui/file_channels.h"

namespace corvandel::app {

/// The count in the header of the file at dosPath: bytes 2 to 11 of its first
/// 21, read by paf::readNumber (a shorter file gives what it has, an empty or
/// missing one 0). Opens the file on the lowest free channel and closes it
/// again, also after a fault.
[[nodiscard]] tui::Result<std::int32_t> readHeaderCount(tui::FileChannels& files,
                                                        std::string_view dosPath);

}  // namespace corvandel::app
