// Small helpers shared by the store's tests.
#pragma once

#include <string>
#include <vector>

#include "inifile/IniFile.h"

namespace bridge::test {

using Lines = std::vector<std::string>;

inline Lines AllLines(TBigIniFile& store) {
  TStringList out;
  store.ReadAll(out);
  return out.ToVector();
}

inline TStringList ListOf(const Lines& lines) {
  TStringList l;
  for (const auto& s : lines) l.Add(s);
  return l;
}

}  // namespace bridge::test
