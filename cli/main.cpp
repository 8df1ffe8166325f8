// quillet-cli: the command-line companion of the editor, for showing and setting the tEXt
// texts of many PNG files at once.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/exit_status.h"
#include "cli/failure_report.h"
#include "cli/set_command.h"
#include "cli/show_command.h"
#include "cli/text_display.h"
#include "cli/usage.h"
#include "cli/value_check.h"
#include "platform/console.h"
#include "platform/process.h"
#include "quillet/version.h"

namespace {

using cli::kExitFailure;
using cli::kExitUsage;

void Write(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

int UsageError(const std::vector<std::string>& args, const std::string& error) {
    if (args.empty()) {
        Write(stderr, cli::UsageText());
    } else {
        // The error may quote an argument, which may be anything.
        Write(stderr, "quillet-cli: " + cli::DisplayName(error) + "\n" + cli::Synopsis() +
                          "Try 'quillet-cli --help' for more.\n");
    }
    return kExitUsage;
}

// A refused value is reported like a character code page 932 cannot hold: one line, no usage.
int RunSetIfValuesAreUtf8(const cli::Arguments& arguments) {
    const std::string refusal = cli::CheckUtf8Values(arguments.assignments);
    if (refusal.empty()) return cli::RunSet(arguments);
    cli::ReportError("quillet-cli: " + refusal);
    return kExitUsage;
}

int Dispatch(const cli::Arguments& arguments) {
    switch (arguments.command) {
        case cli::Command::Help:
            Write(stdout, cli::UsageText());
            return 0;
        case cli::Command::Version:
            Write(stdout, std::string("quillet-cli ") + kQuilletVersion + "\n");
            return 0;
        case cli::Command::Show:
            return cli::RunShow(arguments);
        case cli::Command::Set:
            return RunSetIfValuesAreUtf8(arguments);
    }
    return kExitUsage;
}

// Output that never arrived (a full disk, a closed pipe) is a failure of the run.
int FinishOutput(int status) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    Write(stderr, "quillet-cli: cannot write the output\n");
    return kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        platform::PrepareConsole();
        platform::RaiseOpenFileLimit();
        const std::vector<std::string> args = platform::CommandLineArguments(argc, argv);
        const cli::ParseResult parsed = cli::ParseArguments(args);
        if (!parsed.error.empty()) return UsageError(args, parsed.error);
        return FinishOutput(Dispatch(parsed.arguments));
    } catch (const std::bad_alloc&) {
        Write(stderr, "quillet-cli: out of memory\n");
        return kExitFailure;
    }
}
