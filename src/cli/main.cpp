#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("quenlo-cli %s\n", QUENLO_VERSION);
    return 0;
  }
  std::fprintf(stderr, "usage: quenlo-cli --version\n");
  return 2;
}
