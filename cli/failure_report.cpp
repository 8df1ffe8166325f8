#include "cli/failure_report.h"

#include <algorithm>
#include <cstdio>

#include "cli/text_display.h"
#include "png/result_code.h"
#include "reasons/headline.h"
#include "reasons/reason_text.h"
#include "reasons/result_message.h"
#include "res/strings.h"
#include "settings/language_choice.h"

namespace cli {
namespace {

// Standard output is flushed first so that a log taking both streams keeps their order. The
// line may name files and hold the system's words: nothing in it may reach the terminal raw.
void WriteLine(const std::string& text) {
    const std::string line = DisplayName(text) + '\n';
    std::fflush(stdout);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The headline's language: the window's rule on the desktop's variables. With no language set
// it is Japanese, the words this line always had.
Language HeadlineLanguage() {
    static const Language language =
        ChooseLanguage(LanguageChoice::Desktop, DesktopLanguageOfProcess());
    return language;
}

}  // namespace

void ReportFailure(const std::string& file, const Outcome& outcome, bool textsListed) {
    // The window's headline, so that both name a failure alike (a damaged file by its damage).
    // Some span two lines in the window; one line per file suits logs and grep.
    std::string message = LoadHeadline(outcome, HeadlineLanguage(), textsListed);
    std::replace(message.begin(), message.end(), '\n', ' ');
    std::string detail =
        std::string(ResultCodeName(outcome.code)) + ": " + ResultGloss(outcome.code);
    const std::string reason = DescribeReason(outcome);
    if (!reason.empty()) detail += "; " + reason;
    WriteLine(file + ": " + message + " (" + detail + ")");
}

void ReportError(const std::string& text) {
    WriteLine(text);
}

}  // namespace cli
