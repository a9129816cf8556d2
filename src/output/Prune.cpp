// PruneForQuorvel: the target program reads only the supported tags and the
// notes, so every other key the readers stored (comments, NAG lists, other
// tables, extra tags) goes before the file is written.
#include "output/Prune.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/Game.h"
#include "platform/NamesByPlace.h"
#include "output/SupportedTags.h"
#include "platform/CaseFold.h"

namespace bridge {

namespace {

constexpr std::string_view kNotePrefix = "NOTE";

bool KeepName(std::string_view name) {
  if (name.size() > kNotePrefix.size() && StartsWithText(name, kNotePrefix)) return true;
  return SupportedTagIndex(name) >= 0;
}

struct Verdict {
  bool keep = false;
  std::size_t id = 0;  // the name's number, letter case aside
};

// The shared tags, worked out from the lines the pruning reads anyway: a
// pass of its own read every line of the file once more.
class SharedTagsOnTheWay {
 public:
  // Numbers a name the first time it is seen. Each place learns its name
  // once, but a file may hold thousands of distinct names: they are hashed,
  // not searched one by one.
  std::size_t IdOf(std::string_view name) {
    const auto known = ids_.find(name);
    if (known != ids_.end()) return known->second;
    const std::size_t id = names_.size();
    ids_.emplace(std::string(name), id);
    names_.emplace_back(name);
    seen_.emplace_back();
    wanted_.push_back(shared_ && shared_->Shares(name));
    return id;
  }

  void StartSection() {
    firstLines_.clear();
    ++section_;
  }
  // A kept line, read from the last line back: the last one of a name
  // read is its first. deleted counts the lines deleted so far.
  void Kept(std::size_t id, std::size_t nameLength, int line, int deleted) {
    // Only a shared name's first line is asked for: most lines of a game
    // are of names that no two games share.
    if (!wanted_[id]) return;
    Seen& seen = seen_[id];
    if (seen.section != section_) {
      seen.section = section_;
      firstLines_.push_back({id, nameLength, 0});
    }
    seen.line = line;
    seen.deletedBefore = deleted;
    seen.nameLength = nameLength;
  }
  // After the section's pruning, whose deleted lines all stood before the
  // lines kept when each was deleted.
  void EndSection(const TStringList& lines, int deleted, int sectionCount) {
    if (sectionCount < 2) return;
    if (!shared_) {
      shared_.emplace(lines);
      Want();
      return;
    }
    if (shared_->Empty()) return;
    for (SharedTagLines::FirstLine& first : firstLines_) {
      const Seen& seen = seen_[first.id];
      first.line = seen.line - (deleted - seen.deletedBefore);
      first.nameLength = seen.nameLength;
    }
    if (shared_->Narrow(lines, firstLines_)) Want();
  }

  void Want() {
    for (std::size_t id = 0; id < names_.size(); ++id) wanted_[id] = shared_->Shares(names_[id]);
  }

  SharedTags Result() {
    SharedTags result;
    if (shared_) result.lines = shared_->Take();
    result.known = true;
    return result;
  }

 private:
  struct Seen {
    int section = -1;
    int line = 0;
    int deletedBefore = 0;
    std::size_t nameLength = 0;
  };
  // Names equal letter case aside are one name.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return static_cast<std::size_t>(TextHash(name)); }
  };
  struct SameName {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }
  };
  std::unordered_map<std::string, std::size_t, NameHash, SameName> ids_;
  std::vector<std::string> names_;  // by id
  std::vector<Seen> seen_;     // by id
  std::vector<char> wanted_;  // by id: whether the shared lines have the name
  int section_ = -1;
  std::vector<SharedTagLines::FirstLine> firstLines_;
  std::optional<SharedTagLines> shared_;
};

}  // namespace

void PruneForQuorvel(TBridgeINI& game, SharedTags* shared) {
  SharedTagsOnTheWay onTheWay;
  const auto decide = [&onTheWay](std::string_view name) {
    return Verdict{KeepName(name), onTheWay.IdOf(name)};
  };
  // Works on each section's own lines: every line of a key that goes is
  // removed, which is what deleting the key once per such line comes to.
  NamesByPlace<Verdict> verdicts;
  const int sections = game.FSectionList.Count();
  for (int s = 0; s < sections; ++s) {
    TStringList& lines = *game.FSectionList.GetSectionItems(s);
    onTheWay.StartSection();
    int deleted = 0;
    // From the last line back, so that a place is the line's place as read.
    // Lines are read through the list's iterator: an indexed read checks
    // its index, and every line of a file is read here.
    for (int i = lines.Count() - 1; i >= 0; --i) {
      // A line without "=" is a key stored without a value: it has no name
      // and stays.
      const std::string_view text = lines.begin()[i].text;
      const auto* name = verdicts.Find(static_cast<std::size_t>(i), text, decide);
      if (name == nullptr) continue;
      if (name->verdict.keep) {
        onTheWay.Kept(name->verdict.id, name->name.size(), i, deleted);
        continue;
      }
      lines.Delete(i);
      ++deleted;
      game.FHasChanged = true;
    }
    if (shared != nullptr) onTheWay.EndSection(lines, deleted, sections);
  }
  if (shared != nullptr) *shared = onTheWay.Result();
}

}  // namespace bridge
