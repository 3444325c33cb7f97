// The floor of echo latency and bytes: raw mode, read a byte, write it back.
// Enter ends it.
#include <termios.h>
#include <unistd.h>

int main() {
  termios modes{};
  if (::tcgetattr(STDIN_FILENO, &modes) != 0) return 2;
  const termios original = modes;
  ::cfmakeraw(&modes);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  char byte = 0;
  while (::read(STDIN_FILENO, &byte, 1) == 1) {
    if (::write(STDOUT_FILENO, &byte, 1) != 1 || byte == '\r') break;
  }
  ::tcsetattr(STDIN_FILENO, TCSANOW, &original);
}
