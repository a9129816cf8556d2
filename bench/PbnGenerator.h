// Large, valid PBN inputs for the benchmarks: every game has event tags,
// players with names outside ASCII, a full deal, an auction of 10 to 20 calls
// with two notes, a 52-card play, an OptimumResultTable and comments (suit
// symbols and dashes among them), a Score on every third deal; a deal is
// played at one table, at two (a teams match, Room Open and Closed) or at
// many (pairs).
// Deterministic: the same options give the same text.
#pragma once

#include <string>
#include <vector>

namespace bridge {

struct PbnGeneratorOptions {
  int games = 1000;         // game records written (deals x tables, the last deal may be short)
  int tablesPerDeal = 1;    // 1, 2 (teams) or more (pairs, e.g. 13)
  unsigned seed = 20240115;
};

// The lines of the file, without line ends; games are separated by one blank
// line, and the first lines are a "%" header.
std::vector<std::string> GeneratePbnLines(const PbnGeneratorOptions& options);
// The same lines, each followed by CR LF.
std::string GeneratePbnText(const PbnGeneratorOptions& options);

}  // namespace bridge
