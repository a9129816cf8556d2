#include <cstdio>

int main() {
  std::puts("pbnforqv: the command-line tool is being built; nothing converted yet.");
  return 0;
}
