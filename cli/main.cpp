// zelu-batch: the command-line runner of the batch engine.
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "用法 / usage:\n"
    "  zelu-batch run [options] PATH...        apply commands to pictures\n"
    "  zelu-batch rename [options] FILE...     rename by a simple scheme or a template\n"
    "  zelu-batch tokens TEMPLATE FILE...      print a template expanded for each file\n"
    "  zelu-batch schemes                      list the scheme menu\n"
    "  zelu-batch --help | --version\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string_view first = argv[1];
  if (first == "--help" || first == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (first == "--version") {
    std::printf("zelu-batch %s\n", ZELU_VERSION);
    return 0;
  }
  std::fprintf(stderr, "zelu-batch: unknown command \"%s\"\n", argv[1]);
  std::fputs(kUsage, stderr);
  return 2;
}
