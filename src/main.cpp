#include <cstdio>

int main() {
  std::puts("corvandel: not built yet");
  return 0;
}
