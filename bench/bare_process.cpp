// The floor of a command-line start: a C++ program that prints one version line and ends.
#include <iostream>

int main() {
  std::cout << "tabloria-cli 0.0.0.0\n";
  return 0;
}
