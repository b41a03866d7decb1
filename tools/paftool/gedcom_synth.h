// A synthetic GEDCOM 5.5.1 file of any size: a real pedigree written as a
// genealogy program's export writes it, for pafcal's benchmarks and tests.
#pragma once

#include <cstdint>

#include "gedcom_charset.h"
#include "gedcom_output.h"
#include "gedcom_vocabulary.h"

namespace corvandel::paftool {

/// The largest tree the generator makes.
inline constexpr int kMaxSynthIndividuals = 20'000'000;
/// The largest padding factor.
inline constexpr int kMaxSynthPad = 1000;

struct SynthOptions {
  int individuals = 0;
  std::uint64_t seed = 0;
  int pad = 1;  // every NOTE and SOUR structure K times as many lines (a NOTE pointer stays one)
  Charset charset = Charset::Utf8;
  NamePool names = NamePool::Latin;
};

/// Writes the whole file, HEAD to TRLR, into out: individuals @I1@ up and a
/// little fewer than half as many families @F1@ up, then note, source and
/// repository records. The same options give the same bytes on every
/// machine; pad and charset change no record but in its NOTE and SOUR
/// lines and its bytes. Faults are out's to report.
void writeSyntheticGedcom(const SynthOptions& options, GedcomOutput& out);

}  // namespace corvandel::paftool
