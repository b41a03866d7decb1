// The warnings a GEDCOM file gives as it is read. Each has a kind, so that the
// run can name at most a few of a kind and count the rest; a place, "FILE:LINE"
// for a line or "I12" for a record; and what it tells, a Message that the run
// translates where it writes "place: what" (after the program's name).
#pragma once

#include <string>

#include "i18n/message.h"

namespace corvandel::gedcom {

enum class WarningKind {
  BadLine,          // a line that does not parse, or stands more than one level below the last
  BadBytes,         // bytes not valid in the file's character set (read as U+FFFD)
  UnknownCharset,   // a CHAR value not in the table
  ValueCut,         // a kept value longer than 4 KiB, cut
  NoTrailer,        // no 0 TRLR line
  AfterTrailer,     // records after 0 TRLR, ignored
  DuplicateXref,    // a cross reference a record before already has
  DanglingPointer,  // a pointer to no record
  ThirdPartner,     // a family's third HUSB or WIFE, not used
  NoDate,           // a date value that is no date (unknown calendar, day or year out of range...)
  NoCalendarDay,    // a date with no day in the calendar (31 APR)
  BadUid,           // a UID or _UID that cannot be used, or that two records share
  Private,          // records marked private, left out
};

class WarningSink {
 public:
  virtual ~WarningSink() = default;
  /// One warning about place; what is not yet in the reader's language.
  virtual void warn(WarningKind kind, std::string place, i18n::Message what) = 0;
};

}  // namespace corvandel::gedcom
