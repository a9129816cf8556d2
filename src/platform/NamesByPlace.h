// What a step works out from a line's name, kept by the line's place in its
// game.
//
// The games of a file nearly always hold the same tags in the same order, so
// a line is first compared, byte for byte, with the name seen at its place
// in the games before: a name is looked up once for its place, not once a
// line. A name is the text before a line's first "=", so a kept name holds
// no "=", and a line that starts with it and an "=" has it for its name.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CaseFold.h"

namespace bridge {

template <typename Verdict>
class NamesByPlace {
 public:
  struct Known {
    std::string name;
    Verdict verdict{};
    bool decided = false;
  };

  // The name of line, at place in its game, and decide(name) for it: worked
  // out again only when the line at that place had other names the last two
  // times they differed. nullptr for a line without "=", which has no name.
  // The entry stays valid until the next call.
  template <typename Decide>
  const Known* Find(std::size_t place, std::string_view line, Decide decide) {
    if (place < known_.size()) {
      const Place& known = known_[place];
      if (Names(known.names[0], line)) return &known.names[0];
      if (Names(known.names[1], line)) return &known.names[1];
    }
    return Learn(place, line, decide);
  }

 private:
  // The two names last seen at a place: a game that has a line the game
  // before had not (a score, a comment after it) moves the lines after it
  // one place on, and the next game may move them back.
  struct Place {
    std::array<Known, 2> names;
    std::size_t older = 0;  // the one the next new name replaces
  };

  static bool Names(const Known& known, std::string_view line) {
    const std::size_t n = known.name.size();
    return known.decided && line.size() > n && line[n] == '=' && SameBytes(line.data(), known.name.data(), n);
  }

  // Out of line, so that the comparisons above are all a line of a known
  // name costs.
  template <typename Decide>
  [[gnu::noinline]] const Known* Learn(std::size_t place, std::string_view line, Decide decide) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return nullptr;
    if (known_.size() <= place) known_.resize(place + 1);
    Place& at = known_[place];
    Known& known = at.names[at.older];
    at.older ^= 1;
    known.name.assign(line.substr(0, eq));
    known.verdict = decide(std::string_view(known.name));
    known.decided = true;
    return &known;
  }

  std::vector<Place> known_;
};

}  // namespace bridge
