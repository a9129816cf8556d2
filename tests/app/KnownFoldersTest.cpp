/*
 * Checks how the desktop and application-data folders are derived from HOME, XDG_CONFIG_HOME,
 * XDG_DATA_HOME and a user-dirs.dirs file. Each case sets all three variables through ScopedEnv
 * objects, which put back the earlier values when they leave scope. This keeps cases from
 * affecting one another and leaves the process environment as it was.
 */
#include "app/KnownFolders.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "ScratchFolder.h"

namespace bridge {
namespace {

using testing::ScratchFolder;

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is read before Set overwrites it, so the destructor restores it; a variable that
  // was unset ends up unset again.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_); }
  // Copying is deleted so that two objects never restore the same variable.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& v) {
    if (v) {
      setenv(name_, v->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

TEST(KnownFolders, LinuxStandIns) {
  ScratchFolder t;
  const std::string home = t.Root().string();
  const std::string other = (t / "cfg").string();
  // The files vary the format: an absolute path with a trailing slash after a comment line, CRLF
  // lines using $HOME, the ${HOME} form, and a relative value.
  t.Write("cfg/user-dirs.dirs",
          "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"/srv/desk/\"\n");
  t.Write(".config/user-dirs.dirs",
          "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\r\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\r\n");
  t.Write("braced/user-dirs.dirs", "XDG_DESKTOP_DIR=\"${HOME}/Schreibtisch\"\n");
  t.Write("odd/user-dirs.dirs", "XDG_DESKTOP_DIR=\"Desktop\"\n");
  struct Case {
    const char* name;
    std::optional<std::string> home, configHome, dataHome;
    std::string desktop, appData;
  } cases[] = {
      {"user-dirs under HOME", home, std::nullopt, std::nullopt, home + "/Bureau",
       home + "/.local/share"},
      {"absolute in XDG_CONFIG_HOME", home, other, "/data/", "/srv/desk", "/data"},
      {"braced HOME", home, (t / "braced").string(), "", home + "/Schreibtisch",
       home + "/.local/share"},
      {"relative values ignored", home, (t / "odd").string(), "rel/data", home + "/Desktop",
       home + "/.local/share"},
      {"no user-dirs file", home, (t / "none").string(), std::nullopt, home + "/Desktop",
       home + "/.local/share"},
      {"no HOME", std::nullopt, other, "/data", kNoDesktopFolder, ""},
      {"empty HOME", "", other, "/data", kNoDesktopFolder, ""},
  };
  // Trailing slashes are dropped ("/srv/desk/" becomes "/srv/desk", "/data/" becomes "/data").
  // Relative and empty values fall back to the defaults under HOME. A missing or empty HOME gives
  // kNoDesktopFolder and an empty data folder, even when XDG_DATA_HOME is set.
  for (const Case& c : cases) {
    // With XDG_CONFIG_HOME unset, the first case reads HOME/.config/user-dirs.dirs, and its CRLF
    // ends still give "Bureau". The three objects are destroyed at the end of each pass, so each
    // case starts from the original environment.
    ScopedEnv h("HOME", c.home), cfg("XDG_CONFIG_HOME", c.configHome),
        data("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(GetDesktopFolder(), c.desktop) << "case " << c.name;
    EXPECT_EQ(GetAppDataFolder(), c.appData) << "case " << c.name;
    EXPECT_EQ(GetSpecialFolder(CSIDL_APPDATA), c.appData) << "case " << c.name;
    EXPECT_EQ(GetSpecialFolder(5), "") << "case " << c.name;  // no stand-in for My Documents
  }
}

}  // namespace
}  // namespace bridge
