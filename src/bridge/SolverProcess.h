// The double-dummy solver program, seen from the program that uses it: found
// beside the running program, started at the first request, kept until Stop.
//
// Contract:
// - Not thread-safe: the caller serialises every call (DoubleDummy.cpp holds
//   one lock around all of them).
// - A call that fails (the program cannot be started, speaks another
//   version, stops or answers nonsense) stops the process and says why in
//   problem; the next call starts a fresh one. Nothing here throws or raises
//   a signal.
// - The process reads requests until its socket closes; Stop closes it and
//   waits for the process to end, and so does the destructor.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <span>
#include <string>

#include "bridge/SolverProtocol.h"

namespace bridge {

// Where the solver program is: PBNFORQV_SOLVER when set (the tests use it),
// else pbnforqv-solver beside the running program, else in
// ../libexec/pbnforqv/ from there (where an installation puts it).
std::filesystem::path SolverProgramPath();

class SolverProcess {
 public:
  SolverProcess() = default;
  SolverProcess(const SolverProcess&) = delete;
  SolverProcess& operator=(const SolverProcess&) = delete;
  ~SolverProcess() { Stop(); }

  // Sends deals with a SolveOne or SolveGroup request and fills answers, one
  // per deal (answers.size() == deals.size()).
  bool Solve(solver::Request kind, std::span<const solver::DealRecord> deals,
             std::span<solver::Answer> answers, std::string& problem);
  // Asks for threads (0: libdds' choice); threads is set to what libdds took.
  bool SetThreads(int wanted, int& threads, std::string& problem);
  bool Running() const { return socket_ >= 0; }
  void Stop();

 private:
  bool Start(std::string& problem);
  void Abandon();
  bool Greet(const solver::RequestHeader& request, solver::Greeting& greeting);

  int socket_ = -1;
  pid_t pid_ = -1;
};

}  // namespace bridge
