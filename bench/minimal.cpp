// The smallest C++ program, built like the others: what any of them costs in memory.
int main() {}
