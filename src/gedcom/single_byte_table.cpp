#include "gedcom/single_byte_table.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace corvandel::gedcom {

std::variant<SingleByteTable, i18n::Message> SingleByteTable::fromIconv(const char* iconvName) {
  iconv_t converter = ::iconv_open("UTF-8", iconvName);
  if (converter == reinterpret_cast<iconv_t>(-1))
    return i18n::Message(i18n::phrase("iconv cannot convert {charset}: {reason}"),
                         {{"charset", iconvName},
                          {"reason", std::string_view(std::strerror(errno))}});
  SingleByteTable table;
  for (int byte = 0; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    char* inPointer = &in;
    std::size_t inLeft = 1;
    Entry& entry = table.entries_[static_cast<std::size_t>(byte)];
    char* outPointer = entry.bytes;
    std::size_t outLeft = sizeof entry.bytes;
    ::iconv(converter, nullptr, nullptr, nullptr, nullptr);  // a fresh state for each byte
    if (::iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<std::size_t>(-1) &&
        inLeft == 0)
      entry.size = static_cast<std::uint8_t>(sizeof entry.bytes - outLeft);
  }
  ::iconv_close(converter);
  return table;
}

bool SingleByteTable::decode(std::string_view bytes, std::string& out) const {
  bool valid = true;
  for (char c : bytes) {
    const Entry& entry = entries_[static_cast<unsigned char>(c)];
    if (entry.size == 0) {
      out += "\xEF\xBF\xBD";
      valid = false;
    } else {
      out.append(entry.bytes, entry.size);
    }
  }
  return valid;
}

}  // namespace corvandel::gedcom
