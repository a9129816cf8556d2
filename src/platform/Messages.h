// Messages to the user. Library code calls ShowMessage; the front end installs
// the handler (a modal box in the window, standard error in the command-line
// tool, a capture in tests). Without a handler the message is dropped.
#pragma once

#include <functional>
#include <string>

namespace bridge {

using ShowMessageHandler = std::function<void(const std::string&)>;

void ShowMessage(const std::string& text);
// Installs handler and returns the one it replaces.
ShowMessageHandler SetShowMessageHandler(ShowMessageHandler handler);

// Installs a handler for the lifetime of the object and restores the previous
// one afterwards (tests, nested front ends).
class ScopedMessageHandler {
 public:
  explicit ScopedMessageHandler(ShowMessageHandler handler)
      : previous_(SetShowMessageHandler(std::move(handler))) {}
  ~ScopedMessageHandler() { SetShowMessageHandler(std::move(previous_)); }
  ScopedMessageHandler(const ScopedMessageHandler&) = delete;
  ScopedMessageHandler& operator=(const ScopedMessageHandler&) = delete;

 private:
  ShowMessageHandler previous_;
};

}  // namespace bridge
