// Test programs are built away from pbnforqv-solver; they name it here, before
// any test runs, so that every solve finds it (a caller's own choice stays).
#include <cstdlib>

namespace {
[[maybe_unused]] const bool solverNamed = setenv("PBNFORQV_SOLVER", PBN_SOLVER, 0) == 0;
}  // namespace
