/*
 * Keeps one process-wide settings instance, made on first use; reset restores its defaults.
 */
#include "platform/FormatSettings.h"

namespace bridge {

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

void ResetFormatSettings() { FormatSettings() = TFormatSettings{}; }

}  // namespace bridge
