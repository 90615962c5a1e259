// Demo host program: uses only the public C interface of the shared library.
#include <cstdio>

int main() {
  std::printf("column-internals hydraulics library demo\n");
  std::printf("(the section calculations are not available yet)\n");
  return 0;
}
