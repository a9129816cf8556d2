// Reading a LIN file into the game file's board sections.
#include <chrono>
#include <cmath>
#include <filesystem>

#include "bridge/FileDate.h"
#include "game/Game.h"
#include "platform/Numbers.h"
#include "readers/LINReader.h"

namespace bridge {

namespace {

// "yyyy.mm.dd" of a day count since 1899-12-30; empty for 0 (no file date).
std::string DottedDate(TDateTime when) {
  if (when <= 0) return {};
  using namespace std::chrono;
  const sys_days epoch{year{1899} / December / 30};
  const year_month_day ymd{epoch + days{static_cast<int>(std::floor(when))}};
  return IntToStr(static_cast<int>(ymd.year())) + "." +
         ZeroPad(static_cast<unsigned>(ymd.month()), 2) + "." +
         ZeroPad(static_cast<unsigned>(ymd.day()), 2);
}

// The store is named after the file with ".ini"; the LIN file beside it may
// spell its extension either way.
TDateTime LINFileDate(const std::filesystem::path& storeName) {
  std::filesystem::path lin = storeName;
  TDateTime when = FileTimeStamp(lin.replace_extension(".lin").string());
  if (when <= 0) when = FileTimeStamp(lin.replace_extension(".LIN").string());
  return when;
}

}  // namespace

void TBridgeINI::ConvertFromLIN(TBiggerINIFile& tempINI) {
  const std::filesystem::path name(FileName);
  std::string dateText = DateFromFileName(name.filename().string());
  if (dateText.empty()) dateText = DottedDate(LINFileDate(name));
  ParseLINLines(InputData, tempINI, dateText);
}

}  // namespace bridge
