// File layouts written here (positions from 1):
//   INDIV2.DAT, 92 bytes: 1-2 surname, 3-8 three given names (NAME2.DAT
//     references), 11 flag, 12-15 birth date, 36-39 death date.
//   MARR2.DAT, 28 bytes: 1-2 and 3-4 spouse RINs, 7-10 date, 28 flag.
//   NAME2.DAT, 21 bytes: 3-19 the name, NUL-padded; the links stay zero.
//   Record 1 of INDIV2.DAT and MARR2.DAT: the count as text in bytes 2-11.
#include "paf/database_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

namespace corvandel::paf {
namespace {

// A file under construction, grown in whole records.
class RecordFile {
 public:
  explicit RecordFile(int length) : length_(static_cast<std::size_t>(length)) {}

  // Growth goes in whole records and nothing is ever cut off, so calls may come in any order and a
  // record that was skipped over reads as NUL bytes. With 28-byte records, reach(2) leaves the
  // text 84 bytes long.
  void reach(std::int32_t number) {
    const std::size_t size = (static_cast<std::size_t>(number) + 1) * length_;
    if (bytes_.size() < size) bytes_.resize(size, '\0');
  }
  // Record numbers count from 0 and positions from 1: in a file of 92-byte records, number 1 and
  // position 11 start at offset 92 + 10 = 102. Bytes laid twice keep the later value.
  void put(std::int32_t number, int position, std::string_view data) {
    // The position is tested first, because position - 1 is computed unsigned and would wrap for
    // 0.
    assert(position >= 1 && static_cast<std::size_t>(position) - 1 + data.size() <= length_ &&
           "the bytes lie inside their record");
    // This has to come before the copy: growing may move the buffer, so begin() is taken from it
    // only afterwards.
    reach(number);
    std::copy(data.begin(), data.end(),
              bytes_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(number) *
                                                                length_ +
                                                            static_cast<std::size_t>(position) - 1));
  }
  // The low byte goes first whatever the byte order of the host. The unsigned copy keeps the sign
  // out of the shift, so -2 is stored as FE FF.
  void putWord(std::int32_t number, int position, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    const char data[2] = {static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
    put(number, position, std::string_view(data, 2));
  }
  void putDate(std::int32_t number, int position, const PafDate& date) {
    put(number, position, std::string_view(reinterpret_cast<const char*>(date.data()), 4));
  }
  // Moves the buffer out, so it must be the last call on a file.
  std::string take() { return std::move(bytes_); }

 private:
  std::size_t length_;
  // The length stays a multiple of length_, since growth happens only in reach.
  std::string bytes_;
};

// NAME2.DAT references, one per distinct text, handed out in order of first use.
class NameTable {
 public:
  explicit NameTable(RecordFile& file) : file_(file) { file_.reach(0); }

  // A given reference passes through unchecked and lays no bytes, so a fixture may point at a
  // record that holds no name. Texts are compared byte for byte: Lee, Ann, Lee in that order get
  // 1, 2, 1.
  std::optional<std::int16_t> reference(const FixtureName& name) {
    if (name.isReference) return name.reference;
    if (name.text.empty()) return std::int16_t{0};
    const auto found = references_.find(name.text);
    if (found != references_.end()) return found->second;
    // 32,767 cannot be read back: its record number wraps in 16 bits.
    if (next_ >= 32767) return std::nullopt;
    // The check above keeps the value at 32,766 or less, so the cast to 16 bits loses nothing.
    const auto reference = static_cast<std::int16_t>(next_++);
    references_.emplace(name.text, reference);
    file_.put(reference, 3, name.text);
    return reference;
  }

 private:
  // Held by reference, so the file must outlive the table and must not be taken while names are
  // still being added.
  RecordFile& file_;
  std::map<std::string, std::int16_t> references_;
  int next_ = 1;
};

}  // namespace

// Pads to ten characters but does not shorten: 42 becomes eight blanks and "42". A longer text
// would run past byte 11; the range that count lines accept, -999,999,999 to 2,147,483,647, fits
// in exactly ten.
std::string headerCountText(std::int32_t count) {
  std::string digits = std::to_string(count);
  if (digits.size() < 10) digits.insert(0, 10 - digits.size(), ' ');
  return digits;
}

// The order of the passes decides who wins: records first, then gaps, then count lines, then the
// headers, and raw bytes over everything. Record 0 is the header, so RIN or MRIN n is simply
// record n here.
std::variant<DatabaseImage, FixtureError> buildDatabase(const Fixture& fixture) {
  RecordFile individuals(kIndividualRecordLength);
  RecordFile marriages(kMarriageRecordLength);
  RecordFile nameFile(kNameRecordLength);
  NameTable names(nameFile);
  individuals.reach(0);
  marriages.reach(0);

  std::int32_t individualCount = 0;
  for (const FixtureIndividual& person : fixture.individuals) {
    // New names are numbered surname first, then the given names. If the first person is John Paul
    // Smith, Smith gets reference 1, John 2 and Paul 3, and the missing third name gets 0.
    std::array<std::int16_t, 4> references{};
    for (std::size_t i = 0; i < 4; ++i) {
      const FixtureName& part = i == 0 ? person.surname : person.givenNames[i - 1];
      const std::optional<std::int16_t> reference = names.reference(part);
      if (!reference)
        return FixtureError{person.line, "NAME2.DAT is full: at most 32,766 different names"};
      references[i] = *reference;
    }
    for (std::size_t i = 0; i < 4; ++i)
      individuals.putWord(person.rin, 1 + 2 * static_cast<int>(i), references[i]);
    // A string of length 1 is built, so that a flag of 0 still counts as one byte to lay.
    individuals.put(person.rin, 11, std::string(1, static_cast<char>(person.statusFlag)));
    individuals.putDate(person.rin, 12, person.birthDate);
    individuals.putDate(person.rin, 36, person.deathDate);
    // The count is the highest number, not the number of lines: persons with RINs 1 and 5 give 5,
    // and records 2 to 4 stay zero.
    individualCount = std::max(individualCount, person.rin);
  }

  std::int32_t marriageCount = 0;
  for (const FixtureMarriage& marriage : fixture.marriages) {
    marriages.putWord(marriage.mrin, 1, marriage.spouse1Rin);
    marriages.putWord(marriage.mrin, 3, marriage.spouse2Rin);
    marriages.putDate(marriage.mrin, 7, marriage.marriageDate);
    marriages.put(marriage.mrin, 28, std::string(1, static_cast<char>(marriage.statusFlag)));
    marriageCount = std::max(marriageCount, marriage.mrin);
  }

  // A gap lays no bytes. It makes sure the record exists and raises the count to include it; in
  // NAME2.DAT it does not move the next free reference, so a later name may still fill that
  // record.
  for (const FixtureGap& gap : fixture.gaps) {
    if (gap.file == PafFile::Individuals) {
      individuals.reach(gap.number);
      individualCount = std::max(individualCount, gap.number);
    } else if (gap.file == PafFile::Marriages) {
      marriages.reach(gap.number);
      marriageCount = std::max(marriageCount, gap.number);
    } else {
      nameFile.reach(gap.number);
    }
  }
  // Runs after the gaps because a count line replaces the derived value, even with a lower one;
  // the last line for a file wins. Whatever is not INDIV2.DAT lands in the marriage count, which
  // relies on the parser refusing count lines for NAME2.DAT.
  for (const FixtureCount& count : fixture.counts)
    (count.file == PafFile::Individuals ? individualCount : marriageCount) = count.count;
  individuals.put(0, 2, headerCountText(individualCount));
  marriages.put(0, 2, headerCountText(marriageCount));

  // Laid in fixture order, so a later line wins where two overlap, and record 0 can be named to
  // change a header. A raw line beyond the end lengthens the file without raising the count
  // already written.
  for (const FixtureRawBytes& raw : fixture.rawBytes) {
    RecordFile& target = raw.file == PafFile::Individuals ? individuals
                         : raw.file == PafFile::Marriages ? marriages
                                                          : nameFile;
    target.put(raw.number, raw.position, raw.bytes);
  }
  return DatabaseImage{individuals.take(), marriages.take(), nameFile.take()};
}

namespace {

// Takes the error number as an argument, so that callers can save errno before their cleanup calls
// change it.
std::string describe(const std::filesystem::path& path, int error) {
  return path.string() + ": " + std::strerror(error);
}

// Writes bytes to a fresh temporary file beside target; its path, or a reason.
std::variant<std::filesystem::path, std::string> writeTemporary(const std::filesystem::path& target,
                                                                const std::string& bytes) {
  // The temporary file sits in the target's own directory, so the later rename stays within one
  // file system.
  std::string name = target.parent_path().string();
  name.append("/.").append(target.filename().string()).append(".XXXXXX");
  // mkstemp replaces the X characters in place; from here on name holds the real path, which the
  // cleanup and the return value use.
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return describe(name, errno);
  std::size_t done = 0;
  // A write may take fewer bytes than asked, so the loop goes on from done; a call interrupted by
  // a signal is simply repeated.
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // Saved before close and unlink can overwrite it. A write that returns 0 sets no errno, so
      // EIO is reported for it.
      const int error = wrote < 0 ? errno : EIO;
      ::close(fd);
      ::unlink(name.c_str());
      return describe(target, error);
    }
    done += static_cast<std::size_t>(wrote);
  }
  // The files are meant to be read by anyone, as a database copied from a PC.
  ::fchmod(fd, 0644);
  // Some file systems report a failed write only at close, so the file counts as written only once
  // this succeeds.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(name.c_str());
    return describe(target, error);
  }
  return std::filesystem::path(name);
}

}  // namespace

// Works in two phases: all three temporaries are complete before the first rename, so a full disk
// or a failed write leaves the existing files as they were.
std::optional<std::string> writeDatabaseFiles(const std::filesystem::path& directory,
                                              const DatabaseImage& image) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) return directory.string() + ": " + ec.message();

  // Points at the image's texts instead of copying them. The order matters, since temporaries[i]
  // is later renamed to the target of files[i].
  const std::array<std::pair<std::filesystem::path, const std::string*>, 3> files{{
      {directory / "INDIV2.DAT", &image.individuals},
      {directory / "MARR2.DAT", &image.marriages},
      {directory / "NAME2.DAT", &image.names},
  }};
  std::vector<std::filesystem::path> temporaries;
  auto removeTemporaries = [&] {
    for (const auto& path : temporaries) ::unlink(path.c_str());
  };
  for (const auto& [target, bytes] : files) {
    auto written = writeTemporary(target, *bytes);
    if (auto* reason = std::get_if<std::string>(&written)) {
      removeTemporaries();
      return *reason;
    }
    temporaries.push_back(std::get<std::filesystem::path>(written));
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::filesystem::rename(temporaries[i], files[i].first, ec);
    if (ec) {
      const std::string reason = files[i].first.string() + ": " + ec.message();
      // The entries before i were renamed and no longer exist under their temporary names, so only
      // i and the later ones are unlinked.
      temporaries.erase(temporaries.begin(), temporaries.begin() + static_cast<std::ptrdiff_t>(i));
      removeTemporaries();
      return reason;
    }
  }
  return std::nullopt;
}

// A file that cannot be opened also comes back empty, so the caller cannot tell it from one that
// is missing or has no bytes.
DatabaseImage readDatabaseFiles(const std::filesystem::path& directory) {
  auto slurp = [&](const char* name) {
    // Only a regular file is read, so that a pipe of that name cannot hang.
    std::error_code ec;
    // With an error code passed in, a missing file yields false instead of an exception.
    if (!std::filesystem::is_regular_file(directory / name, ec)) return std::string();
    std::ifstream in(directory / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  return DatabaseImage{slurp("INDIV2.DAT"), slurp("MARR2.DAT"), slurp("NAME2.DAT")};
}

}  // namespace corvandel::paf
