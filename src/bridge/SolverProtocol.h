// What the program and its double-dummy solver process say to each other.
//
// libdds sets up its threads and their memory when it is loaded, about 60 ms
// and 13 MB at every start, and it cannot be loaded later on demand (its
// clean-up at exit then runs after its own objects are gone). So only the
// small solver program (pbnforqv-solver) links it, and a conversion that
// asks for tables starts it once and keeps it; every other run never pays.
//
// The two ends are one build of the same sources on the same machine, so the
// messages are plain structures of fixed size, sent whole over one stream
// socket: a request header, then its deals; then one answer per deal. Hello
// first checks that both ends speak the same version.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bridge::solver {

// A program that only echoes what it reads must not pass for a solver: the
// version is no value a request header starts with.
inline constexpr std::uint32_t kProtocolVersion = 0x50445301;
// A deal as libdds reads it ("N:..." from North), padded with NULs.
inline constexpr std::size_t kDealBytes = 80;
// libdds' error text, NUL-terminated.
inline constexpr std::size_t kProblemBytes = 80;
// The most tables libdds solves in one call (its MAXNOOFTABLES).
inline constexpr std::size_t kGroupSize = 40;

enum class Request : std::uint32_t {
  Hello = 1,       // no deals; answered by a Greeting
  SolveOne = 2,    // one deal, libdds' single-table call
  SolveGroup = 3,  // 1..kGroupSize deals in one call; a group refused whole is solved deal by deal
  Threads = 4,     // argument: the threads wanted (0: libdds' choice); answered by a Greeting
};

struct RequestHeader {
  Request kind = Request::Hello;
  std::uint32_t count = 0;
  std::int32_t argument = 0;
};

struct DealRecord {
  char cards[kDealBytes] = {};
};

struct Greeting {
  std::uint32_t version = 0;
  std::int32_t threads = 0;  // libdds' threads now
};

struct Answer {
  std::int32_t solved = 0;       // 1: table holds the tricks; 0: problem says why not
  std::int32_t table[5][4] = {};  // [strain][seat], libdds' order
  char problem[kProblemBytes] = {};
};

static_assert(sizeof(RequestHeader) == 12 && sizeof(Greeting) == 8);
static_assert(sizeof(DealRecord) == kDealBytes && sizeof(Answer) == 4 + 80 + kProblemBytes);

// Whole-message transfers on a stream socket, retried across interruptions
// and short transfers. False when the other end is gone or the socket
// failed; a write to a closed peer never raises SIGPIPE.
bool SendAll(int socket, const void* data, std::size_t size);
bool ReceiveAll(int socket, void* data, std::size_t size);

}  // namespace bridge::solver
