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
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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

  // Whether the n bytes at a and at b are equal, in loads that overlap
  // rather than a loop: a name is a few bytes, and every line of a file is
  // compared, where a call to memcmp cost more than the comparison.
  static bool SameBytes(const char* a, const char* b, std::size_t n) {
    if (n >= 8) {
      for (std::size_t i = 0; i + 8 < n; i += 8) {
        if (Load<std::uint64_t>(a + i) != Load<std::uint64_t>(b + i)) return false;
      }
      return Load<std::uint64_t>(a + n - 8) == Load<std::uint64_t>(b + n - 8);
    }
    if (n >= 4) {
      return Load<std::uint32_t>(a) == Load<std::uint32_t>(b) &&
             Load<std::uint32_t>(a + n - 4) == Load<std::uint32_t>(b + n - 4);
    }
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
  }

  template <typename Word>
  static Word Load(const char* p) {
    Word word;
    std::memcpy(&word, p, sizeof word);
    return word;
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
