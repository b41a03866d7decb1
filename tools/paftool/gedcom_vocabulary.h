// The words of a synthetic tree: surnames, given names and places of several
// languages, occupations, note sentences and source titles. Every letter of the
// Latin pool is one that ANSEL, UTF-8 and UTF-16 all carry, so a tree reads the
// same in every character set; the world pool adds Greek and Cyrillic names.
#pragma once

#include <cstdint>
#include <string_view>

#include "gedcom_pedigree.h"
#include "synth_random.h"

namespace corvandel::paftool {

enum class NamePool { Latin, World };

/// A surname of the pools, with its language (which the line's given names
/// and places follow).
struct SurnameId {
  std::uint8_t language = 0;
  std::uint8_t index = 0;
  std::uint8_t homeLanguage = 0;  // the Latin language of the line's places, in either pool
};

/// A line's surname. The same draws are made for either pool, so the world
/// pool changes only the names it replaces.
[[nodiscard]] SurnameId drawSurname(Random& random, NamePool pool);

/// The surname as a man or a woman of the line carries it (Polish, Czech,
/// Greek and Russian names have a woman's form).
[[nodiscard]] std::string_view surnameText(SurnameId surname, Sex sex);

/// A given name of the surname's language for the sex.
[[nodiscard]] std::string_view drawGivenName(Random& random, SurnameId surname, Sex sex);

/// A place "Town, Region, Country" of the line's home language: the same in
/// either pool.
[[nodiscard]] std::string_view drawPlace(Random& random, SurnameId surname);

/// Whether the line's home is France (its dates of 1793 to 1805 may be
/// written in the republican calendar).
[[nodiscard]] bool isFrench(SurnameId surname);

/// An occupation (English).
[[nodiscard]] std::string_view drawOccupation(Random& random);

/// A sentence of a note, in English, German, French, Swedish or Spanish.
[[nodiscard]] std::string_view drawSentence(Random& random);

/// The title of a source (a register, a census, a book).
[[nodiscard]] std::string_view drawSourceTitle(Random& random);

/// The name of a repository (an archive, a library).
[[nodiscard]] std::string_view drawRepositoryName(Random& random);

/// A phrase that stands in a date: "(about Christmas)".
[[nodiscard]] std::string_view drawDatePhrase(Random& random);

}  // namespace corvandel::paftool
