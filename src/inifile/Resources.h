// The texts compiled into the program that the store can load by name.
#pragma once

#include <span>
#include <stdexcept>
#include <string_view>

namespace bridge {

// A named text compiled into the program (resource type "MyStrings").
struct TNamedText {
  std::string_view Name;
  std::string_view Bytes;
};
class EResNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
inline constexpr const char* kResNotFound = "Resource %s not found";

// The compiled-in texts LoadFromResource can find.
std::span<const TNamedText> MyStringsResources();

}  // namespace bridge
