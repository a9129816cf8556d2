#include "bridge/SolverProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "bridge/DoubleDummy.h"

extern char** environ;

namespace bridge {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSolverProgram = "pbnforqv-solver";
constexpr const char* kSolverVariable = "PBNFORQV_SOLVER";
// A solver greets within a fraction of a second, even on a busy machine; a
// program that says nothing by then is no solver, and must not hang the run.
constexpr int kGreetingSeconds = 10;

void SetReceiveTimeout(int socket, int seconds) {
  const timeval limit{seconds, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

// Closes the spawn's file actions however the start ends.
struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
};

}  // namespace

fs::path SolverProgramPath() {
  if (const char* named = std::getenv(kSolverVariable); named != nullptr && *named != '\0') {
    return named;
  }
  std::error_code ec;
  const fs::path folder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  const fs::path beside = folder / kSolverProgram;
  const fs::path installed = folder.parent_path() / "libexec" / "pbnforqv" / kSolverProgram;
  if (!fs::exists(beside, ec) && fs::exists(installed, ec)) return installed;
  return beside;
}

// The solver's end of the socket becomes its standard input; its standard
// output goes nowhere, so that nothing libdds might print there can reach
// the program's own output; its standard error is the program's.
bool SolverProcess::Start(std::string& problem) {
  const fs::path program = SolverProgramPath();
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    problem = kSolverNotStarted + std::string(std::strerror(errno));
    return false;
  }
  SpawnActions spawn;
  posix_spawn_file_actions_adddup2(&spawn.actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&spawn.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string path = program.string();
  char* argv[] = {path.data(), nullptr};
  const int error = posix_spawn(&pid_, path.c_str(), &spawn.actions, nullptr, argv, environ);
  close(ends[1]);
  socket_ = ends[0];
  if (error != 0) {
    pid_ = -1;
    Stop();
    problem = kSolverNotStarted + path + ": " + std::strerror(error);
    return false;
  }
  SetReceiveTimeout(socket_, kGreetingSeconds);
  solver::Greeting greeting;
  if (!Greet(solver::RequestHeader{solver::Request::Hello, 0, 0}, greeting) ||
      greeting.version != solver::kProtocolVersion) {
    Abandon();
    problem = kSolverNotStarted + path + ": " + kSolverNotAnswering;
    return false;
  }
  // A solve may take minutes; from here on only a closed socket ends a wait.
  SetReceiveTimeout(socket_, 0);
  return true;
}

bool SolverProcess::Greet(const solver::RequestHeader& request, solver::Greeting& greeting) {
  return solver::SendAll(socket_, &request, sizeof request) &&
         solver::ReceiveAll(socket_, &greeting, sizeof greeting);
}

bool SolverProcess::Solve(solver::Request kind, std::span<const solver::DealRecord> deals,
                          std::span<solver::Answer> answers, std::string& problem) {
  if (!Running() && !Start(problem)) return false;
  const solver::RequestHeader request{kind, static_cast<std::uint32_t>(deals.size()), 0};
  if (solver::SendAll(socket_, &request, sizeof request) &&
      solver::SendAll(socket_, deals.data(), deals.size_bytes()) &&
      solver::ReceiveAll(socket_, answers.data(), answers.size_bytes())) {
    return true;
  }
  Abandon();
  problem = kSolverStopped;
  return false;
}

bool SolverProcess::SetThreads(int wanted, int& threads, std::string& problem) {
  if (!Running() && !Start(problem)) return false;
  solver::Greeting greeting;
  if (Greet(solver::RequestHeader{solver::Request::Threads, 0, wanted}, greeting)) {
    threads = greeting.threads;
    return true;
  }
  Abandon();
  problem = kSolverStopped;
  return false;
}

// A process that failed a request may still run without reading; it is
// ended rather than waited for.
void SolverProcess::Abandon() {
  if (pid_ > 0) kill(pid_, SIGKILL);
  Stop();
}

// Closing the socket is the solver's signal to end; it has nothing left to
// finish, so the wait is short.
void SolverProcess::Stop() {
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
  if (pid_ > 0) {
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  pid_ = -1;
}

}  // namespace bridge
