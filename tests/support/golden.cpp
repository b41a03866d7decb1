#include "support/golden.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "text/cp437.h"

namespace corvandel::testing {

namespace {

using tui::ScreenModel;

// Keys handed out to attributes in the order the attributes first appear.
constexpr std::string_view kKeys =
    ".#!+*=%@&~^:;-_/<>?$abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    "(){}[],'`\"\\";

constexpr std::string_view kNulGlyph = "\xe2\x90\x80";      // U+2400
constexpr std::string_view kByte255Glyph = "\xe2\x8d\xbd";  // U+237D

std::string_view goldenGlyph(std::uint8_t code) {
  if (code == 0) return kNulGlyph;
  if (code == 255) return kByte255Glyph;
  return text::glyphUtf8(code);
}

std::string twoDigits(int row) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", row);
  return buffer;
}

std::string hexByte(std::uint8_t value) {
  char buffer[4];
  std::snprintf(buffer, sizeof buffer, "%02X", value);
  return buffer;
}

// What a golden file says, with its attribute keys already resolved.
struct Golden {
  int cursorRow = 0;
  int cursorColumn = 0;
  bool cursorVisible = false;
  std::map<char, std::uint8_t> legend;
  std::vector<std::string> text;                 // 25 rows of UTF-8
  std::vector<std::vector<std::uint8_t>> attrs;  // 25 rows of 80 attributes
};

std::string attrRowKeys(const ScreenModel& screen, int row,
                        const std::map<std::uint8_t, char>& keyOf) {
  std::string keys;
  for (int column = 1; column <= ScreenModel::kColumns; ++column)
    keys += keyOf.at(screen.cell(row, column).attribute);
  return keys;
}

// Keys for the attributes on screen; those an earlier file gave a key keep it,
// so that rewriting a golden changes as few lines as possible.
std::map<std::uint8_t, char> chooseKeys(const ScreenModel& screen,
                                        const std::map<char, std::uint8_t>& previous) {
  std::map<std::uint8_t, char> keyOf;
  std::string used;
  std::vector<std::uint8_t> order;
  for (int row = 1; row <= ScreenModel::kRows; ++row)
    for (int column = 1; column <= ScreenModel::kColumns; ++column) {
      const std::uint8_t attribute = screen.cell(row, column).attribute;
      if (keyOf.count(attribute) != 0) continue;
      keyOf[attribute] = 0;
      order.push_back(attribute);
    }
  for (const auto& [key, attribute] : previous) {
    used += key;  // never reused for another attribute, to keep diffs readable
    if (keyOf.count(attribute) != 0 && keyOf[attribute] == 0) keyOf[attribute] = key;
  }
  std::size_t next = 0;
  for (std::uint8_t attribute : order) {
    if (keyOf[attribute] != 0) continue;
    while (next < kKeys.size() && used.find(kKeys[next]) != std::string::npos) ++next;
    // More distinct attributes than keys cannot come from this program's screens.
    keyOf[attribute] = next < kKeys.size() ? kKeys[next++] : '?';
    used += keyOf[attribute];
  }
  return keyOf;
}

std::string render(const ScreenModel& screen, const std::string& comment,
                   const std::map<char, std::uint8_t>& previousLegend) {
  const std::map<std::uint8_t, char> keyOf = chooseKeys(screen, previousLegend);
  std::vector<std::pair<char, std::uint8_t>> legend;
  for (const auto& [attribute, key] : keyOf) legend.emplace_back(key, attribute);
  std::sort(legend.begin(), legend.end(),
            [](const auto& a, const auto& b) { return kKeys.find(a.first) < kKeys.find(b.first); });

  std::ostringstream out;
  out << "# " << comment << '\n';
  out << "cursor " << screen.cursorRow() << ' ' << screen.cursorColumn() << ' '
      << (screen.cursorVisible() ? "shown" : "hidden") << '\n';
  out << "legend";
  for (std::size_t i = 0; i < legend.size(); ++i)
    out << (i == 0 ? " " : "  ") << legend[i].first << ' ' << hexByte(legend[i].second);
  out << '\n' << "text\n";
  for (int row = 1; row <= ScreenModel::kRows; ++row)
    out << twoDigits(row) << '|' << rowText(screen, row) << "|\n";
  out << "attr\n";
  for (int row = 1; row <= ScreenModel::kRows; ++row)
    out << twoDigits(row) << '|' << attrRowKeys(screen, row, keyOf) << "|\n";
  return out.str();
}

// The part of a numbered row line between its first and last bar.
std::optional<std::string> rowBody(const std::string& line, int row) {
  const std::string prefix = twoDigits(row) + "|";
  if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '|')
    return std::nullopt;
  return line.substr(prefix.size(), line.size() - prefix.size() - 1);
}

std::optional<Golden> parse(const std::string& fileText, std::string& problem) {
  std::istringstream in(fileText);
  std::string line;
  Golden golden;
  std::vector<std::string> lines;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line);
  }
  std::size_t at = 0;
  auto fail = [&](const std::string& why) {
    problem = why;
    return std::nullopt;
  };
  if (at >= lines.size()) return fail("the file is empty");
  {
    std::istringstream cursor(lines[at++]);
    std::string word, visibility;
    if (!(cursor >> word >> golden.cursorRow >> golden.cursorColumn >> visibility) ||
        word != "cursor" || (visibility != "hidden" && visibility != "shown"))
      return fail("no cursor line");
    golden.cursorVisible = visibility == "shown";
  }
  if (at >= lines.size() || lines[at].rfind("legend", 0) != 0) return fail("no legend line");
  {
    std::istringstream legend(lines[at++].substr(6));
    std::string key, hex;
    while (legend >> key >> hex) {
      if (key.size() != 1) return fail("a legend key of more than one character: " + key);
      golden.legend[key[0]] = static_cast<std::uint8_t>(std::stoul(hex, nullptr, 16));
    }
  }
  if (at >= lines.size() || lines[at++] != "text") return fail("no text section");
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    std::optional<std::string> body = at < lines.size() ? rowBody(lines[at++], row) : std::nullopt;
    if (!body) return fail("text row " + twoDigits(row) + " is missing or malformed");
    golden.text.push_back(*body);
  }
  if (at >= lines.size() || lines[at++] != "attr") return fail("no attr section");
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    std::optional<std::string> body = at < lines.size() ? rowBody(lines[at++], row) : std::nullopt;
    if (!body || body->size() != ScreenModel::kColumns)
      return fail("attr row " + twoDigits(row) + " is missing or not 80 keys");
    std::vector<std::uint8_t> attrs;
    for (char key : *body) {
      const auto found = golden.legend.find(key);
      if (found == golden.legend.end())
        return fail(std::string("attr key '") + key + "' is not in the legend");
      attrs.push_back(found->second);
    }
    golden.attrs.push_back(attrs);
  }
  return golden;
}

std::optional<std::string> readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool writeWhole(const std::filesystem::path& path, const std::string& text) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

bool updateRequested() {
  const char* update = std::getenv("UPDATE_GOLDEN");
  return update != nullptr && std::string_view(update) == "1";
}

}  // namespace

std::string rowText(const ScreenModel& screen, int row) {
  std::string text;
  for (int column = 1; column <= ScreenModel::kColumns; ++column)
    text += goldenGlyph(screen.cell(row, column).character);
  return text;
}

std::string screenText(const ScreenModel& screen) {
  std::string text;
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    text += rowText(screen, row);
    text += '\n';
  }
  return text;
}

std::string goldenText(const ScreenModel& screen, const std::string& comment) {
  return render(screen, comment, {});
}

::testing::AssertionResult matchesGolden(const ScreenModel& screen, const std::string& name,
                                         const std::string& comment) {
  const std::filesystem::path goldenPath =
      std::filesystem::path(CORVANDEL_TEST_DIR) / "golden" / (name + ".screen");
  const std::filesystem::path actualPath =
      std::filesystem::path(CORVANDEL_BUILD_DIR) / "golden-actual" / (name + ".actual");

  const std::optional<std::string> stored = readWhole(goldenPath);
  std::string problem;
  std::optional<Golden> golden = stored ? parse(*stored, problem) : std::nullopt;
  if (!stored) problem = "there is no " + goldenPath.string();

  if (updateRequested()) {
    const std::string text =
        render(screen, comment, golden ? golden->legend : std::map<char, std::uint8_t>{});
    if (!writeWhole(goldenPath, text))
      return ::testing::AssertionFailure() << "cannot write " << goldenPath;
    return ::testing::AssertionSuccess() << "rewrote " << goldenPath;
  }

  std::ostringstream differences;
  if (!golden) {
    differences << problem << " (UPDATE_GOLDEN=1 writes it)\n";
  } else {
    if (golden->cursorRow != screen.cursorRow() || golden->cursorColumn != screen.cursorColumn() ||
        golden->cursorVisible != screen.cursorVisible())
      differences << "cursor: expected " << golden->cursorRow << ' ' << golden->cursorColumn
                  << (golden->cursorVisible ? " shown" : " hidden") << ", actual "
                  << screen.cursorRow() << ' ' << screen.cursorColumn()
                  << (screen.cursorVisible() ? " shown" : " hidden") << '\n';
    const std::map<std::uint8_t, char> keyOf = chooseKeys(screen, golden->legend);
    for (int row = 1; row <= ScreenModel::kRows; ++row) {
      const std::string actual = rowText(screen, row);
      const std::string& expected = golden->text[static_cast<std::size_t>(row - 1)];
      if (actual != expected)
        differences << "text " << twoDigits(row) << " expected |" << expected << "|\n"
                    << "        actual   |" << actual << "|\n";
    }
    for (int row = 1; row <= ScreenModel::kRows; ++row) {
      const auto& expected = golden->attrs[static_cast<std::size_t>(row - 1)];
      bool same = true;
      for (int column = 1; column <= ScreenModel::kColumns; ++column)
        same = same &&
               expected[static_cast<std::size_t>(column - 1)] == screen.cell(row, column).attribute;
      if (same) continue;
      std::map<std::uint8_t, char> goldenKeyOf;
      for (const auto& [key, attribute] : golden->legend) goldenKeyOf.emplace(attribute, key);
      std::string expectedKeys;
      for (std::uint8_t attribute : expected) expectedKeys += goldenKeyOf.at(attribute);
      differences << "attr " << twoDigits(row) << " expected |" << expectedKeys << "|\n"
                  << "        actual   |" << attrRowKeys(screen, row, keyOf) << "|\n";
    }
  }
  const std::string found = differences.str();
  if (found.empty()) return ::testing::AssertionSuccess();

  const std::string text =
      render(screen, comment, golden ? golden->legend : std::map<char, std::uint8_t>{});
  writeWhole(actualPath, text);
  return ::testing::AssertionFailure() << "screen differs from golden " << name << ":\n"
                                       << found << "the actual screen is in " << actualPath;
}

}  // namespace corvandel::testing
