// How an entry names the records it comes from, whatever the input: a PAF
// folder's RINs and MRINs, or a GEDCOM file's cross references. The formats
// write these as they stand and never ask which input it was.
#pragma once

#include <filesystem>
#include <string>

namespace corvandel::pafcal {

/// A record an entry names.
struct RecordRef {
  /// The field rin, mrin or spouse: a PAF folder's number ("12"; "0" for a
  /// missing spouse) or a GEDCOM cross reference without its @ signs ("I12";
  /// empty for a missing spouse or a record without one).
  std::string id;
  /// How people and warnings are told of it: "RIN 12", "MRIN 7", "I12".
  std::string label;
};

/// A person an entry names: the individual of a birth or a death, or a spouse.
struct NamedPerson {
  RecordRef ref;
  std::string name;      // the display name; empty when the record has none
  bool missing = false;  // a marriage's missing spouse, who is "Unknown"
};

/// The 64-bit FNV-1a hash of a path's bytes, as 16 lower-case hex digits: the
/// part of an event's UID that tells database folders (and files) apart.
[[nodiscard]] std::string folderHash(const std::filesystem::path& folder);

}  // namespace corvandel::pafcal
