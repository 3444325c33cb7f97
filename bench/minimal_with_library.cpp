// The smallest program that uses the C++ standard library, as any C++
// program with a string does: the library's own cost in memory.
#include <string>

int main(int argc, char**) { return static_cast<int>(std::to_string(argc).size()) - 1; }
