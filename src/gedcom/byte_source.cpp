#include "gedcom/byte_source.h"

#include <cstring>

namespace corvandel::gedcom {

i18n::Message fileError(std::string_view file, i18n::Message reason) {
  // TRANSLATORS: an error that ends the run: the file, then why (a phrase of its own).
  return i18n::Message(i18n::phrase("{file}: {reason}"),
                       {{"file", file}, {"reason", std::move(reason)}});
}

i18n::Message systemError(std::string_view file, int error) {
  // The system's own words, as every other program on the machine says them.
  return fileError(file, i18n::Message::untranslated(std::strerror(error)));
}

}  // namespace corvandel::gedcom
