// Reading GEDCOM text in the tests: every line with its value, and the
// warnings it gave in English, as plain values to compare.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "gedcom/line_reader.h"
#include "gedcom/memory_source.h"
#include "gedcom/warning_sink.h"

namespace corvandel::gedcom::testing {

struct Warning {
  WarningKind kind;
  std::string text;
  bool operator==(const Warning&) const = default;
};

/// Each warning as its English line, "place: what".
class RecordedWarnings final : public WarningSink {
 public:
  void warn(WarningKind kind, std::string place, i18n::Message what) override {
    list.push_back({kind, place + ": " + what.english()});
  }
  std::vector<Warning> list;
};

/// A line as the tests compare it: its value read in full.
struct ReadLine {
  int level = 0;
  std::string xref;
  std::string tag;
  std::string value;
  std::uint64_t number = 0;
  bool operator==(const ReadLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ReadLine& line) {
  return out << "{" << line.level << " @" << line.xref << "@ " << line.tag << " \"" << line.value << "\" #"
             << line.number << "}";
}
inline std::ostream& operator<<(std::ostream& out, const Warning& warning) {
  return out << "{" << static_cast<int>(warning.kind) << " \"" << warning.text << "\"}";
}

struct ReadResultOfText {
  std::vector<ReadLine> lines;
  std::vector<Warning> warnings;
  Charset charset = Charset::Utf8;
};

/// Reads all of bytes, asking for every value; chunkBytes bounds each read of
/// the source and blockBytes is the reader's block.
inline ReadResultOfText readText(const std::string& bytes,
                                 std::size_t chunkBytes = std::numeric_limits<std::size_t>::max(),
                                 std::size_t blockBytes = LineReader::kBlockBytes) {
  MemorySource source(bytes, chunkBytes);
  RecordedWarnings warnings;
  LineReader reader(source, "f.ged", warnings, blockBytes);
  ReadResultOfText result;
  Line line;
  while (reader.next(line)) {
    ReadLine read{line.level, std::string(line.xref), std::string(line.tag), {}, line.number};
    read.value = std::string(reader.value());
    // The line's views outlive the reading of its value, whatever it took.
    EXPECT_EQ(line.tag, read.tag);
    EXPECT_EQ(line.xref, read.xref);
    result.lines.push_back(std::move(read));
  }
  result.warnings = std::move(warnings.list);
  result.charset = reader.charset();
  return result;
}

}  // namespace corvandel::gedcom::testing
