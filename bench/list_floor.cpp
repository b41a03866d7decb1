// The floor of one list to a file: a small program that reads exactly the
// records the list needs and writes the bytes the program writes, with nothing
// else around it (no screen, no menus, no fault reports).
//
// It reads both headers, every header-counted record of the pass once (and, for
// marriages of the living, the two spouses of each marriage that passes the
// cheaper tests), sorts the kept entries with the program's Shell sort, then for
// each kept entry reads its records again with the four NAME2.DAT reads of every
// display name, and writes the plain or comma-delimited file.
//
// Built twice. The access floor (BENCH_KEEP_OPEN 0) opens, reads and closes the
// PAF file for every record, as the program must, and writes each output line
// with its own write, as the program does. The I/O floor (BENCH_KEEP_OPEN 1)
// keeps the three PAF files open and writes the output in large blocks.
//
// Usage: FLOOR DBDIR KIND(1-4) plain|csv YEAR OUTFILE
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "paf/date.h"
#include "paf/records.h"

#ifndef BENCH_KEEP_OPEN
#define BENCH_KEEP_OPEN 0
#endif

namespace corvandel::bench {
namespace {

constexpr bool kKeepOpen = BENCH_KEEP_OPEN != 0;
constexpr std::int32_t kMaxCount = 16383;

void fail(const std::string& what) {
  std::fprintf(stderr, "list_floor: %s: %s\n", what.c_str(), std::strerror(errno));
}

/// One PAF file read by record number from 1; bytes past its end, and every
/// record of a missing file, read as zeros.
class RecordFile {
 public:
  RecordFile(std::string path, int recordLength)
      : path_(std::move(path)), length_(recordLength) {}
  ~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  /// Reads the record into bytes (record length); false on a host error.
  bool read(std::int32_t number, std::span<std::uint8_t> bytes) {
    std::memset(bytes.data(), 0, bytes.size());
    int fd = fd_;
    if (fd < 0) {
      fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        if (errno == ENOENT) return true;
        fail(path_);
        return false;
      }
    }
    const off_t offset = static_cast<off_t>(number - 1) * length_;
    std::size_t done = 0;
    bool good = true;
    while (done < bytes.size()) {
      const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                  offset + static_cast<off_t>(done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        fail(path_);
        good = false;
      }
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    if (kKeepOpen)
      fd_ = fd;
    else
      ::close(fd);
    return good;
  }

 private:
  std::string path_;
  int length_;
  int fd_ = -1;
};

/// The output file: one write per line (access floor) or large blocks (I/O floor).
class OutputFile {
 public:
  explicit OutputFile(const std::string& path)
      : path_(path), fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {
    if (fd_ < 0) fail(path);
  }
  ~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  [[nodiscard]] bool good() const { return fd_ >= 0 && good_; }

  void writeLine(std::string_view line) {
    pending_.append(line);
    if (!kKeepOpen || pending_.size() >= 1 << 16) flush();
  }

  void flush() {
    std::size_t done = 0;
    while (good() && done < pending_.size()) {
      const ssize_t put = ::write(fd_, pending_.data() + done, pending_.size() - done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        fail(path_);
        good_ = false;
        break;
      }
      done += static_cast<std::size_t>(put);
    }
    pending_.clear();
  }

 private:
  std::string path_;
  int fd_;
  bool good_ = true;
  std::string pending_;
};

/// The count in bytes 2 to 11 of a header: blanks, tabs and line feeds skipped,
/// an optional sign, then decimal digits, saturating beyond 32 bits.
std::int64_t headerCount(std::span<const std::uint8_t> header) {
  std::int64_t value = 0;
  int sign = 1;
  bool started = false;
  for (std::size_t i = 1; i < 11 && i < header.size(); ++i) {
    const std::uint8_t c = header[i];
    if (c == ' ' || c == '\t' || c == '\n') continue;
    if (!started && (c == '+' || c == '-')) {
      sign = c == '-' ? -1 : 1;
      started = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    started = true;
    value = std::min<std::int64_t>(value * 10 + (c - '0'), std::int64_t{1} << 32);
  }
  return sign * value;
}

std::string toUpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string idField(std::int32_t number) {
  const std::string run = "      " + std::to_string(number) + " ";
  return run.substr(run.size() - 6);
}

struct Database {
  RecordFile individuals;
  RecordFile marriages;
  RecordFile names;
  bool good = true;

  paf::IndividualRecord individual(std::int32_t rin) {
    std::array<std::uint8_t, paf::kIndividualRecordLength> bytes{};
    if (rin >= 0) good = individuals.read(rin + 1, bytes) && good;
    return paf::decodeIndividual(bytes);
  }
  paf::MarriageRecord marriage(std::int32_t mrin) {
    std::array<std::uint8_t, paf::kMarriageRecordLength> bytes{};
    if (mrin >= 0) good = marriages.read(mrin + 1, bytes) && good;
    return paf::decodeMarriage(bytes);
  }
  std::string nameText(std::int16_t reference) {
    if (reference < 0 || reference == 32767) return {};
    std::array<std::uint8_t, paf::kNameRecordLength> bytes{};
    good = names.read(reference + 1, bytes) && good;
    return paf::decodeNameText(bytes);
  }
  /// Given names in order, then the surname in capitals; bytes 0 to 31 become
  /// blanks, as in every file the program writes.
  std::string displayName(const paf::IndividualRecord& person) {
    std::string name = toUpperAscii(nameText(person.surnameRef));
    for (std::int16_t ref : {person.givenNameRef3, person.givenNameRef2, person.givenNameRef1}) {
      std::string given = nameText(ref);
      if (!given.empty()) name = given + " " + name;
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    for (char& c : name)
      if (static_cast<unsigned char>(c) < 32) c = ' ';
    return name;
  }
};

/// Shell sort with the halving gap, over entries 1 to kept, keys and ids together.
void sortList(std::vector<std::int32_t>& keys, std::vector<std::int32_t>& ids, std::int32_t kept) {
  for (std::int32_t gap = kept / 2; gap > 0; gap /= 2) {
    const std::int32_t upper = kept - 1;
    for (std::int32_t i = gap; i <= upper; ++i) {
      for (std::int32_t j = i - gap + 1; j >= 1; j -= gap) {
        if (keys[j] <= keys[j + gap]) break;
        std::swap(keys[j], keys[j + gap]);
        std::swap(ids[j], ids[j + gap]);
      }
    }
  }
}

int run(const std::string& dir, int kind, bool csv, int currentYear, const std::string& outPath) {
  Database db{RecordFile(dir + "/INDIV2.DAT", paf::kIndividualRecordLength),
              RecordFile(dir + "/MARR2.DAT", paf::kMarriageRecordLength),
              RecordFile(dir + "/NAME2.DAT", paf::kNameRecordLength)};
  const bool birthdays = kind <= 2;

  std::array<std::uint8_t, paf::kIndividualRecordLength> header{};
  db.good = db.individuals.read(1, header) && db.good;
  const std::int64_t individualCount = headerCount(header);
  std::array<std::uint8_t, paf::kMarriageRecordLength> marriageHeader{};
  db.good = db.marriages.read(1, marriageHeader) && db.good;
  const std::int64_t marriageCount = headerCount(marriageHeader);
  const std::int64_t count = birthdays ? individualCount : marriageCount;
  if (count < 0 || count > kMaxCount) {
    std::fprintf(stderr, "list_floor: header count %lld out of range\n",
                 static_cast<long long>(count));
    return 1;
  }
  const auto limit = static_cast<std::int32_t>(count);

  std::vector<std::int32_t> keys(limit + 1);
  std::vector<std::int32_t> ids(limit + 1);
  std::int32_t kept = 0;
  for (std::int32_t n = 1; n <= limit; ++n) {
    paf::DateParts date;
    if (birthdays) {
      const paf::IndividualRecord person = db.individual(n);
      if (person.statusFlag == 'D') continue;
      if (person.birthDate == paf::kEmptyDate) continue;
      if (kind == 2 && person.deathDate != paf::kEmptyDate) continue;
      date = paf::decodeDate(person.birthDate);
      if (kind == 2 && currentYear - date.year > 105) continue;
    } else {
      const paf::MarriageRecord marriage = db.marriage(n);
      const std::uint8_t flag = marriage.statusFlag;
      const std::uint8_t upper = flag >= 'a' && flag <= 'z' ? flag - 'a' + 'A' : flag;
      if (kind == 3 && upper == 'D') continue;
      if (kind == 4 && (flag == 'D' || upper == 'Y')) continue;
      date = paf::decodeDate(marriage.marriageDate);
      if (kind == 4) {
        if (currentYear - date.year > 84) continue;
        const paf::PafDate firstDeath = marriage.spouse1Rin > 0
                                            ? db.individual(marriage.spouse1Rin).deathDate
                                            : paf::kEmptyDate;
        const paf::PafDate secondDeath = marriage.spouse2Rin > 0
                                             ? db.individual(marriage.spouse2Rin).deathDate
                                             : paf::kEmptyDate;
        if (firstDeath != paf::kEmptyDate && secondDeath != paf::kEmptyDate) continue;
      }
    }
    if (date.month == 0 || date.day == 0) continue;
    ++kept;
    keys[kept] = date.month * 1000000 + date.day * 10000 + date.year;
    ids[kept] = n;
  }
  sortList(keys, ids, kept);

  OutputFile out(outPath);
  if (!out.good()) return 1;
  if (!csv)
    out.writeLine(birthdays ? "  Date               RIN   Name\r\n"
                            : "  Date              MRIN   Name\r\n");
  std::string line;
  for (std::int32_t i = 1; i <= kept && out.good(); ++i) {
    const std::int32_t id = ids[i];
    paf::DateParts date;
    std::string entryText = idField(id);
    std::string csvText;
    if (birthdays) {
      const paf::IndividualRecord person = db.individual(id);
      date = paf::decodeDate(person.birthDate);
      const std::string name = db.displayName(person);
      csvText = name + " (" + std::to_string(id) + ")";
      entryText += name;
    } else {
      const paf::MarriageRecord marriage = db.marriage(id);
      date = paf::decodeDate(marriage.marriageDate);
      const auto spouse = [&](std::int16_t rin) {
        return rin > 0 ? db.displayName(db.individual(rin)) + " (" + std::to_string(rin) + ")"
                       : std::string("Unknown");
      };
      entryText += spouse(marriage.spouse1Rin) + " and ";
      entryText += spouse(marriage.spouse2Rin);
      csvText = entryText;
    }
    line.clear();
    if (csv) {
      line += std::to_string(date.month) + "," + std::to_string(date.day) + "," +
              std::to_string(date.year) + ",\"";
      const std::size_t start = csvText.find_first_not_of(' ');
      for (std::size_t k = start == std::string::npos ? csvText.size() : start;
           k < csvText.size(); ++k) {
        if (csvText[k] == '"') line += '"';
        line += csvText[k];
      }
      line += "\"\r\n";
    } else {
      line = date.text;
      if (line.size() + 1 > 20)
        line += "\r\n" + std::string(19, ' ');
      else
        line.append(19 - line.size(), ' ');
      line += entryText;
      line += "\r\n";
    }
    out.writeLine(line);
  }
  out.flush();
  return db.good && out.good() ? 0 : 1;
}

}  // namespace
}  // namespace corvandel::bench

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s DBDIR KIND(1-4) plain|csv YEAR OUTFILE\n", argv[0]);
    return 2;
  }
  const int kind = std::atoi(argv[2]);
  const std::string style = argv[3];
  if (kind < 1 || kind > 4 || (style != "plain" && style != "csv")) {
    std::fprintf(stderr, "usage: %s DBDIR KIND(1-4) plain|csv YEAR OUTFILE\n", argv[0]);
    return 2;
  }
  return corvandel::bench::run(argv[1], kind, style == "csv", std::atoi(argv[4]), argv[5]);
}
