// The user's well-known folders, with the Linux stand-ins for the shell's
// special folders:
// - desktop: XDG_DESKTOP_DIR of ${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs
//   ($HOME expanded), else $HOME/Desktop;
// - roaming application data: ${XDG_DATA_HOME:-$HOME/.local/share}.
// Results never end with a separator and the folders are never created.
// Without HOME the routines give their failure results.
#pragma once

#include <string>

namespace bridge {

// Special-folder numbers the program asks for.
inline constexpr int CSIDL_DESKTOP = 0;
inline constexpr int CSIDL_APPDATA = 26;

inline constexpr const char* kNoDesktopFolder = "No Desktop Folder found.";

// The folder's path, or the empty text when it cannot be told (also for any
// number without a stand-in here).
std::string GetSpecialFolder(int csidl);
std::string GetAppDataFolder();
// The desktop folder, or kNoDesktopFolder when it cannot be determined.
std::string GetDesktopFolder();

}  // namespace bridge
