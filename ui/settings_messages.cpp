/*
 * Turns a refused template text into one message: the kind of problem picks the string, and the
 * field's keyword fills it, bare for a save and wrapped by sidInTemplate otherwise.
 */
#include "ui/settings_messages.h"

#include <QLocale>

#include "settings/settings.h"
#include "png/keyword_table.h"
#include "res/string_ids.h"
#include "ui/ui_text.h"

QString TemplateProblemText(const TemplateProblem& problem, bool saving) {
    const QString field = QString::fromLatin1(KeywordTable[problem.field]);
    const QString named = saving ? field : FormatStr(sidInTemplate, field);
    switch (problem.kind) {
        case TemplateProblem::Kind::NotUtf8:
            return FormatStr(sidTemplateNotUtf8, named);
        case TemplateProblem::Kind::Nul:
            return FormatStr(sidHoldsNul, named);
        case TemplateProblem::Kind::CannotEncode:
            if (!saving) return CannotEncodeText(named, problem.character);
            return FormatStr(sidTemplateByte, field,
                             QString("0x%1")
                                 .arg(static_cast<uint>(problem.character), 2, 16, QLatin1Char('0'))
                                 .toUpper());
        // Both kinds leave the switch for the size message below.
        case TemplateProblem::Kind::TooLong:
        case TemplateProblem::Kind::None:
            break;
    }
    // The C locale writes both sizes the same way on every system, whatever language it runs in.
    const QLocale c(QLocale::C);
    return FormatStr(sidTemplateTooLong,
                     {field, c.toString(static_cast<qulonglong>(problem.size)),
                      c.toString(static_cast<qulonglong>(platform::IniFile::kMaxRead))});
}
