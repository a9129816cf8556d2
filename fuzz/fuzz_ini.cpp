// Loading INI text with every combination of the load flags (the first byte),
// then using the store. Besides crashes and sanitizer reports, a store that
// breaks its own rules traps: a name found twice after a load, a section its
// own name does not find, a lookup that lands on another name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "inifile/GameStore.h"
#include "platform/CaseFold.h"
#include "platform/TextFile.h"

using namespace bridge;

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Load(TBiggerINIFile& store, std::uint8_t flags, std::string_view text) {
  store.FFlagDropCommentLines = flags & 1;
  store.FFlagFilterOutInvalid = flags & 2;
  store.FFlagDropWhiteSpace = flags & 4;
  store.FFlagDropApostrophes = flags & 8;
  store.FFlagTrimRight = flags & 16;
  switch (flags >> 6) {
    case 1: store.FEraseSectionCallback = [](auto&, auto&, auto&) { return false; }; break;
    case 2: store.FEraseSectionCallback = [](auto&, TStringList& a, TStringList& b) { return a.Count() >= b.Count(); }; break;
    default: break;
  }
  for (auto& line : SplitLines(DecodeText(text))) store.InputData.Add(line);
  store.ConverttoINI(store.InputData);
}

void CheckSections(TBiggerINIFile& store) {
  const TSectionList& list = store.FSectionList;
  for (int i = 0; i < list.Count(); ++i) {
    Check(list.FindFrom(list[i], 0) == i);  // one section of each name
    Check(store.HasSection(list[i]));
  }
}

void Use(TBiggerINIFile& store) {
  TStringList out;
  store.ReadAll(out);
  store.CopytoStrings(out);
  const int count = store.FSectionList.Count();
  for (int i = 0; i < count; ++i) {
    const std::string name = store.FSectionList[i];
    TStringList keys;
    store.ReadSection(name, keys);
    for (const auto& key : keys) {
      store.ReadInteger(name, key.text, 0);
      store.ReadDateTime(name, key.text, 0);
      store.ReadRect(name, key.text, TRect{});
      Check(store.ValueExists(name, key.text));
    }
    store.Section = name;
    store.WriteINI("Fuzz", name);
    Check(store.ReadString(name, "fuzz", "") == name);
    Check(SameText(store.FSectionList[store.FPrevSectionIndex], name));
  }
  for (int i = count - 1; i >= 0; i -= 2) store.EraseSection(store.FSectionList[i]);
  store.Section = "new";
  store.WriteINI("k", "v");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t flags = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  TBiggerINIFile store("", (flags & 32) != 0);
  if (flags & 32) store.WriteString("000000", "Deal", "held before the load");
  Load(store, flags, text);
  CheckSections(store);
  for (auto& line : SplitLines(DecodeText(text))) store.InputData.Add(line);
  store.ConverttoINI(store.InputData);  // a second load meets every name again
  CheckSections(store);
  Use(store);
  CheckSections(store);
  return 0;
}
