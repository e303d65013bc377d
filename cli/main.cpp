// zelu-batch: the command-line runner of the batch engine.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/heap_policy.h"
#include "engine/core/message_language.h"
#include "engine/core/quiet_stderr.h"
#include "engine/core/translate.h"
#include "code_table.h"
#include "rename_command.h"
#include "run_command.h"
#include "schemes_command.h"
#include "tokens_command.h"
#include "usage.h"

namespace {

// The operation codes come with the help asked for, of everything or of run.
void PrintUsage(std::FILE* stream, const char* subcommand_usage = nullptr,
                bool with_codes = false) {
  std::fprintf(stream, "%s\n", zelu::Tr("usage:"));
  // Without a subcommand's text, the usage of each command is printed in turn.
  if (subcommand_usage) {
    std::fputs(zelu::Tr(subcommand_usage), stream);
  } else {
    for (const char* usage : {zelu::cli::kRunUsage, zelu::cli::kRenameUsage,
                              zelu::cli::kTokensUsage, zelu::cli::kSchemesUsage})
      std::fputs(zelu::Tr(usage), stream);
    std::fputs("  zelu-batch --help | --version\n", stream);
  }
  if (with_codes) std::fputs(zelu::cli::CodeTableUsage().c_str(), stream);
  std::fputs(zelu::Tr(zelu::cli::kExitStatusUsage), stream);
}

// "--help" or "-h" among a subcommand's options (not after "--").
bool AsksForHelp(const std::vector<std::string>& arguments) {
  // Without a "--" this is the end of the list. The search below covers only what comes before it,
  // and getting end back means no match.
  const auto end = std::find(arguments.begin(), arguments.end(), "--");
  return std::find_if(arguments.begin(), end, [](const std::string& argument) {
           return argument == "--help" || argument == "-h";
         }) != end;
}

}  // namespace

int main(int argc, char** argv) {
  zelu::KeepFreedMemoryForReuse();
  zelu::FilterStderrByThread();
  // Comes before the first Tr, so even the usage error just below is translated.
  zelu::SetUpMessages();
  // Usage printed because of a mistake goes to stderr with status 2; help that was asked for goes
  // to stdout with status 0.
  if (argc < 2) {
    PrintUsage(stderr);
    return 2;
  }
  const std::string_view first = argv[1];
  if (first == "--help" || first == "-h") {
    PrintUsage(stdout, nullptr, true);
    return 0;
  }
  if (first == "--version") {
    std::printf("zelu-batch %s\n", ZELU_VERSION);
    return 0;
  }
  // At least two arguments are certain here, so with the subcommand alone the range is empty, not
  // invalid.
  const std::vector<std::string> rest(argv + 2, argv + argc);
  // Help is answered before the command runs, because the command's own parser would treat the
  // word as an option: rename would complain that --help needs a value.
  if (const char* usage = zelu::cli::SubcommandUsage(first); usage && AsksForHelp(rest)) {
    // This compares addresses, not text: the codes are printed only if SubcommandUsage returns
    // kRunUsage itself, not a copy.
    PrintUsage(stdout, usage, usage == zelu::cli::kRunUsage);
    return 0;
  }
  if (first == "run") return zelu::cli::RunCommand(rest);
  if (first == "schemes") return zelu::cli::SchemesCommand(rest);
  if (first == "rename") return zelu::cli::RenameCommand(rest);
  if (first == "tokens") return zelu::cli::TokensCommand(rest);
  std::fprintf(stderr, "zelu-batch: %s\n",
               zelu::Format(zelu::Tr("unknown command \"%s\""), argv[1]).c_str());
  PrintUsage(stderr);
  return 2;
}
