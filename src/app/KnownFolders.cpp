/*
 * Finds the user's desktop and application-data folders from HOME and the XDG variables, reading
 * the environment and the user-dirs file afresh on every call, with no state kept between calls.
 * GetSpecialFolder turns the requested number into a path, and the two named wrappers call it. The
 * desktop comes from the last usable desktop line of the config user-dirs file, else from HOME
 * with "/Desktop" added. Application data is XDG_DATA_HOME when it is absolute, else HOME with
 * "/.local/share" added.
 */
#include "app/KnownFolders.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/TextFile.h"

namespace bridge {

namespace {

constexpr std::string_view kDesktopKey = "XDG_DESKTOP_DIR=";
constexpr std::string_view kHomeVar = "$HOME";
constexpr std::string_view kHomeVarBraced = "${HOME}";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string WithoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Relative values of the XDG variables are to be ignored, as if unset.
std::string XdgBase(const char* var, const std::string& home, const char* fallback) {
  const std::string value = Env(var);
  if (!value.empty() && value.front() == '/') return value;
  return home + fallback;
}

// The file's value is a double-quoted path that is absolute or begins with
// $HOME; anything else is not a usable desktop.
std::string DesktopFromUserDirs(const std::string& home) {
  const std::string file = XdgBase("XDG_CONFIG_HOME", home, "/.config") + "/user-dirs.dirs";
  std::error_code ec;
  // A missing or unreadable file gives the empty text, which the caller takes as a cue for
  // $HOME/Desktop.
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  std::vector<std::string> lines;
  try {
    lines = ReadTextFileLines(file);
  } catch (const EFileError&) {
    return {};
  }
  std::string found;
  // The loop runs to the end, so when several lines set the desktop, the last usable one wins.
  for (const std::string& line : lines) {
    std::string_view l(line);
    while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
    if (!l.starts_with(kDesktopKey)) continue;
    l.remove_prefix(kDesktopKey.size());
    // Quotes are stripped only when both ends have one; an unquoted value is read as it stands.
    if (l.size() >= 2 && l.front() == '"' && l.back() == '"') l = l.substr(1, l.size() - 2);
    if (l.starts_with(kHomeVarBraced)) {
      // For example, "${HOME}/Desk" becomes HOME followed by "/Desk".
      found = home + std::string(l.substr(kHomeVarBraced.size()));
    } else if (l.starts_with(kHomeVar)) {
      found = home + std::string(l.substr(kHomeVar.size()));
    } else if (l.starts_with('/')) {
      found = std::string(l);
    }
  }
  return found;
}

}  // namespace

std::string GetSpecialFolder(int csidl) {
  const std::string home = Env("HOME");
  // Without HOME, every number gives the empty text, even when the XDG variables hold absolute
  // paths.
  if (home.empty()) return {};
  switch (csidl) {
    case CSIDL_DESKTOP: {
      const std::string fromFile = DesktopFromUserDirs(home);
      return WithoutTrailingSeparator(fromFile.empty() ? home + "/Desktop" : fromFile);
    }
    case CSIDL_APPDATA:
      return WithoutTrailingSeparator(XdgBase("XDG_DATA_HOME", home, "/.local/share"));
    default:
      return {};
  }
}

std::string GetAppDataFolder() { return GetSpecialFolder(CSIDL_APPDATA); }

std::string GetDesktopFolder() {
  const std::string desktop = GetSpecialFolder(CSIDL_DESKTOP);
  return desktop.empty() ? std::string(kNoDesktopFolder) : desktop;
}

}  // namespace bridge
