/*
 * Puts into words what the keyword check and the plan of a save have decided. FaultText words a
 * keyword's fault both for KeywordProblem, asked about a keyword just typed, and for RefusalText,
 * asked about a refused write, so the two give the same sentence. An empty string stands for
 * nothing to report. Nothing is kept between calls.
 */
#include "ui/other_text_messages.h"

#include "res/string_ids.h"
#include "texts/keyword_rules.h"
#include "texts/other_text_writes.h"
#include "ui/ui_text.h"

namespace {

QString FaultText(const KeywordCheck& check) {
    switch (check.fault) {
        case KeywordFault::None:
            break;
        case KeywordFault::Empty:
            return Str(sidKeywordEmpty);
        case KeywordFault::TooLong:
            return Str(sidKeywordTooLong);
        case KeywordFault::NotPrintable:
            // Indexes count from zero, the message from one: a fault at index 0 is shown as
            // character 1.
            return FormatStr(sidKeywordNotPrintable, QString::number(check.index + 1));
        case KeywordFault::LeadingSpace:
        case KeywordFault::TrailingSpace:
        case KeywordFault::DoubledSpace:
            return Str(sidKeywordSpaces);
    }
    return QString();
}

QString RefusalText(const OtherTextResult& result) {
    switch (result.refusal) {
        case OtherTextResult::Refusal::None:
            break;
        case OtherTextResult::Refusal::BadKeyword:
            return FaultText(result.keywordCheck);
        case OtherTextResult::Refusal::TenKeyword:
            return Str(sidTenKeyword);
        case OtherTextResult::Refusal::HoldsNul:
            return Str(sidTextHoldsNul);
        case OtherTextResult::Refusal::TooLarge:
            return Str(sidTextTooLargeToWrite);
        case OtherTextResult::Refusal::Unstorable:
            // Counted from one as well: a badIndex of 4 is shown as 5.
            return FormatStr(sidTextUnstorable, QString::number(result.badIndex + 1));
        case OtherTextResult::Refusal::BytesBesideCharacters:
            return FormatStr(sidTextBytesBeside, QString::number(result.badIndex + 1));
        case OtherTextResult::Refusal::NoMemory:
            return Str(sidNoMemory);
    }
    return QString();
}

}  // namespace

QString KeywordProblem(const std::u16string& keyword) {
    const KeywordCheck check = CheckKeyword(keyword);
    if (!check.Ok()) return FaultText(check);
    // Asked last, so a malformed keyword is told its fault first.
    if (IsTenKeyword(keyword)) return Str(sidTenKeyword);
    return QString();
}

QString TextRefusal(const OtherTextResult& result) {
    return FormatStr(sidTextNotWritten, QString::fromStdU16String(result.keyword),
                     RefusalText(result));
}

QString TextWriteNotes(const OtherTextWrites& writes) {
    QString notes;
    for (const OtherTextResult& result : writes.results) {
        if (result.action != OtherTextResult::Action::Rewritten) continue;
        const QString keyword = QString::fromStdU16String(result.keyword);
        // A change to a kind other than iTXt passes without a note.
        if (result.kindChanged && result.kind == TextKind::iTXt)
            notes +=
                QStringLiteral("\n") + FormatStr(sidTextBecameITxt, keyword,
                                                 QString::fromLatin1(KindName(result.wasKind)));
        // The count includes the chunk that stays: with 2 copies dropped the message gets 3.
        if (result.copiesDropped > 0)
            notes += QStringLiteral("\n") + FormatStr(sidTextCopiesDropped, keyword,
                                                      QString::number(result.copiesDropped + 1));
    }
    // Each note starts with a line break, so the result can be appended straight to the message of
    // a finished save.
    return notes;
}
