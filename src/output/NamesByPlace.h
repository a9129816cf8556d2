// What a step works out from a line's name, kept by the line's place in its
// game.
//
// The games of a file nearly always hold the same tags in the same order, so
// a line is first compared, byte for byte, with the name seen at its place
// in the game before: a name is looked up once for its place, not once a
// line. A name is the text before a line's first "=", so a kept name holds
// no "=", and a line that starts with it and an "=" has it for its name.
#pragma once

#include <cstddef>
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
  // out again only when the line at that place last time had another name.
  // nullptr for a line without "=", which has no name. The entry stays
  // valid until the next call.
  template <typename Decide>
  const Known* Find(std::size_t place, std::string_view line, Decide decide) {
    if (place < known_.size()) {
      const Known& known = known_[place];
      const std::size_t n = known.name.size();
      if (known.decided && line.size() > n && line[n] == '=' && line.starts_with(known.name)) return &known;
    }
    return Learn(place, line, decide);
  }

 private:
  // Out of line, so that the comparison above is all a line of the same
  // name costs.
  template <typename Decide>
  [[gnu::noinline]] const Known* Learn(std::size_t place, std::string_view line, Decide decide) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return nullptr;
    if (known_.size() <= place) known_.resize(place + 1);
    Known& known = known_[place];
    known.name.assign(line.substr(0, eq));
    known.verdict = decide(std::string_view(known.name));
    known.decided = true;
    return &known;
  }

  std::vector<Known> known_;
};

}  // namespace bridge
