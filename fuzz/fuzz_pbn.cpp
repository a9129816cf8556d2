// The PBN reader on arbitrary bytes, decoded as a game file is: it never
// fails, and every section it makes is a board number of six digits or more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "inifile/GameStore.h"
#include "platform/Messages.h"
#include "platform/StringList.h"
#include "platform/TextFile.h"
#include "readers/PBNReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bridge;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TStringList lines;
  for (auto& line : SplitLines(DecodeText(bytes))) lines.Add(line);
  TBiggerINIFile store{"", true};
  store.FileName = "fuzz.pbn";
  store.Section = "000000";
  ScopedMessageHandler quiet([](const std::string&) {});
  ParsePBNLines(lines, store);
  const TSectionList& names = store.SectionNames();
  for (int i = 0; i < names.Count(); ++i) {
    const std::string& name = names[i];
    if (name.size() < 6 || name.find_first_not_of("0123456789") != std::string::npos) std::abort();
  }
  return 0;
}
