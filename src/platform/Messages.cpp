// The message hook: ShowMessage and the handler a front end installs.
#include "platform/Messages.h"

#include <utility>

namespace bridge {

namespace {
ShowMessageHandler& Handler() {
  static ShowMessageHandler handler;
  return handler;
}
}  // namespace

void ShowMessage(const std::string& text) {
  if (Handler()) Handler()(text);
}

ShowMessageHandler SetShowMessageHandler(ShowMessageHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

}  // namespace bridge
