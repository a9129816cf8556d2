// The problems of one file as a front end shows them: a file with thousands
// of one problem (3,816 boards without a deal) would bury everything else, so
// after the first kShownPerKind of one kind the rest are only counted, and one
// closing record says how many ("... and 3,796 more boards without a deal").
// Both front ends show what this gives; neither groups on its own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Messages.h"

namespace bridge {

inline constexpr std::size_t kShownPerKind = 20;

class ProblemLog {
 public:
  // Keeps the problem or counts it; problems of one kind share their text.
  void Add(const Problem& problem);
  // The kept problems in the order they came, then one record per kind that
  // had more than kShownPerKind, naming the file and the number left out.
  std::vector<Problem> Grouped() const;
  // Every problem added, the counted ones included.
  int Count() const { return count_; }

 private:
  struct Kind {
    std::string text;
    std::string plural;
    std::string file;
    std::size_t seen = 0;
  };
  std::vector<Problem> kept_;
  std::vector<Kind> kinds_;
  int count_ = 0;
};

// n in decimal with a comma between groups of three digits ("4,374").
std::string GroupedNumber(long long n);

}  // namespace bridge
