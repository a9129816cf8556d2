// The LIN reader: the records of a LIN file (played boards and vugraph
// matches) into board sections of a sectioned store, in the layout the PBN
// reader leaves.
//
// Contract:
// - One section per board that has a deal, named by ZeroPad(n, 6) without
//   gaps; the first board takes the number of sections the store held on
//   entry. A board without a usable deal leaves no section.
// - The reader writes through Target.Section and Target.WriteINI, reads a
//   board's section back only to find its "Board" and "Deal" keys, and erases
//   the section of a board that has no deal.
// - Malformed records never throw: the reader goes on with the next record
//   and reports a problem (platform/Messages) with the board and line where
//   it dropped data.
// - Every call starts from empty match data (event, teams, players, results,
//   match scores): the data and the trick being counted belong to the call,
//   so calls on different stores may run at the same time.
#pragma once

#include <string>
#include <string_view>

#include "platform/Messages.h"

namespace bridge {

class TBiggerINIFile;
class TStringList;

inline constexpr ProblemKind kIllegalCard{"Illegal card", "illegal cards"};
inline constexpr ProblemKind kBadVulnerability{"Bad Vulnerability: ", "bad vulnerabilities"};
inline constexpr ProblemKind kUnknownVGData{"Unknown VG data: ", "unknown VG data items"};

// DateText goes into every board's "Date" unless it is empty.
void ParseLINLines(const TStringList& Lines, TBiggerINIFile& Target, const std::string& DateText);

// The date a file name holds, as "yyyy.mm.dd": year-month-day with a
// four-digit year (2026-01-14), or month-day-year with a two-digit year
// (12-31-11 is 2011.12.31, 07-04-51 is 1951.07.04). Empty when none.
std::string DateFromFileName(std::string_view name);

// The card's code, (1 << rank) | suit, and its suit (4 for a letter that is
// no suit); gives code 0 for a rank that is none (the caller reports it).
int LINCardCode(std::string_view card, int& suit);

}  // namespace bridge
