// The commands that move a PNG file in and out of the window: open (menu, toolbar, command
// line, drop), close, save, save as, and the question before the window closes. Every file
// operation goes through the core's loader and shared save path.
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QUrl>
#include <optional>

#include "data/cquillet.h"
#include "data/save_path.h"
#include "res/string_ids.h"
#include "ui/long_path.h"
#include "ui/path_label.h"
#include "ui/quillet_form.h"
#include "ui/ui_text.h"

namespace {

// The bytes of the first local file of a drop's URI list as the URL holds them: a name need not
// be UTF-8, and decoding it to text would lose the bytes that are not.
std::optional<std::string> FirstLocalFile(const QMimeData* data) {
    const QByteArray list = data->data(QStringLiteral("text/uri-list"));
    for (const QByteArray& line : list.split('\n')) {
        const QByteArray uri = line.trimmed();
        if (uri.isEmpty() || uri.startsWith('#')) continue;
        if (!uri.startsWith("file:")) continue;
        QByteArray path = uri.mid(5);
        if (path.startsWith("//")) {  // an authority: only this machine's
            const int slash = path.indexOf('/', 2);
            if (slash < 0) continue;
            const QByteArray host = path.mid(2, slash - 2);
            if (!host.isEmpty() && host != "localhost") continue;
            path = path.mid(slash);
        }
        const QByteArray bytes = QByteArray::fromPercentEncoding(path);
        if (!bytes.isEmpty() && !bytes.contains('\0')) return bytes.toStdString();
    }
    for (const QUrl& url : data->urls())  // a source that gave URLs without their list
        if (url.isLocalFile()) return QFile::encodeName(url.toLocalFile()).toStdString();
    return {};
}

// The size of a loaded text as the file stores it: each CR LF that loading made of a line feed is
// one byte there.
QString StoredSizeText(const std::string& loaded) {
    std::size_t size = loaded.size();
    for (std::size_t at = loaded.find("\r\n"); at != std::string::npos;
         at = loaded.find("\r\n", at + 2))
        --size;
    return QLocale(QLocale::C).toString(static_cast<qulonglong>(size));
}

}  // namespace

// Asked before open, drop, close and exit: only when there are edits and a file is open.
bool TQuilletForm::ConfirmDiscard(const QString& commandLine) {
    if (Modified == 0 || currentPath_.empty()) return true;
    return dialogs_->Ask(Str(sidUnsavedEdits) + commandLine);
}

void TQuilletForm::OpenFile(const std::string& path) {
    CQuillet document;
    Outcome why;
    const int result = document.LoadPNG(path, why);
    if (result != rcOK) {
        dialogs_->Fail(Str(MessageIdForResult(result)),
                       QString::fromStdString(DescribeReason(why, Language::Japanese)));
        return;  // the previous file stays, and so does Modified
    }
    FieldChecks[0]->setFocus();
    FillControls(document);
    infoEdit_->setText(QString::fromStdString(document.Info));
    ShowCurrentPath(path);
    ShowOtherChunkHints(document.OtherTextChunks);
    EnableFileCommands(true);
    ClearModified();  // last: filling the controls raised their change events
}

// A text too long to edit here (it would keep the window from showing for a long time) is shown
// as a read-only note of its size; unchanged, a save writes its bytes back as they are.
// The control shows a note short enough to be read whole; its tool tip says it all.
void TQuilletForm::FillField(int slot, const std::string& loaded) {
    QLineEdit* edit = FieldEdits[slot];
    const bool tooLong = !FitsAField(loaded);
    edit->setReadOnly(tooLong);
    edit->setText(tooLong ? FormatStr(sidTooLongNote, StoredSizeText(loaded)) : ShownText(loaded));
    edit->setCursorPosition(0);  // a long text shows its start
    fieldNotes_[slot] = tooLong ? FormatStr(sidTooLongToEdit, StoredSizeText(loaded)) : QString();
    ShowFieldToolTip(slot);
}

void TQuilletForm::FillMemo(int slot, const std::string& loaded) {
    const bool tooLong = !FitsTheMemo(loaded);
    memo_->setReadOnly(tooLong);
    SetMemoText(tooLong ? FormatStr(sidTooLongNote, StoredSizeText(loaded)) : ShownText(loaded));
    memo_->setToolTip(tooLong ? AsShownText(FormatStr(sidTooLongToEdit, StoredSizeText(loaded)))
                              : QString());
    filled_.memoSlot = slot;
}

// Each field gets its slot's text and is ticked when it shows any; the memo shows the
// Description, else the Comment. What each control shows now is what a save compares with.
void TQuilletForm::FillControls(const CQuillet& document) {
    filled_ = FilledTexts{};
    for (int slot = 0; slot < kSlotCount; ++slot) filled_.loaded[slot] = document.Texts[slot];
    filled_.loadedFrom = document.LoadedFrom;
    for (int slot = 0; slot < kFieldCount; ++slot) {
        FillField(slot, document.Texts[slot]);
        FieldChecks[slot]->setChecked(!FieldEdits[slot]->text().isEmpty());
        filled_.fieldText[slot] = FieldEdits[slot]->text();
    }
    if (!document.Texts[kDescriptionSlot].empty()) {
        FillMemo(kDescriptionSlot, document.Texts[kDescriptionSlot]);
        SetRadioSelected(descriptionCheck_, true);
    } else if (!document.Texts[kCommentSlot].empty()) {
        FillMemo(kCommentSlot, document.Texts[kCommentSlot]);
        SetRadioSelected(commentCheck_, true);
    } else {
        SetRadioSelected(noUseCheck_, true);
        memo_->setReadOnly(false);
        memo_->setToolTip(QString());
        SetMemoText(QString());
    }
    filled_.memoText = MemoText();
}

void TQuilletForm::ShowCurrentPath(const std::string& path) {
    currentPath_ = path;
    statusPath_->SetPath(DisplayPath(path));
    ShowTitle();
}

// Other programs may show a zTXt or iTXt text of the same keyword instead of ours.
void TQuilletForm::ShowOtherChunkHints(const std::array<bool, kSlotCount>& otherChunks) {
    auto hint = [&](int slot) {
        return otherChunks[slot] ? FormatStr(sidOtherTextChunk, KeywordTable[slot]) : QString();
    };
    for (int slot = 0; slot < kFieldCount; ++slot) {
        chunkHints_[slot] = hint(slot);
        ShowFieldToolTip(slot);
    }
    commentCheck_->setToolTip(AsShownText(hint(kCommentSlot)));
    descriptionCheck_->setToolTip(AsShownText(hint(kDescriptionSlot)));
}

void TQuilletForm::ShowFieldToolTip(int slot) {
    QStringList parts;
    for (const QString& part : {fieldNotes_[slot], chunkHints_[slot]})
        if (!part.isEmpty()) parts << part;
    FieldEdits[slot]->setToolTip(AsShownText(parts.join(QStringLiteral("\n\n"))));
}

void TQuilletForm::FormShow() {
    if (commandLineFile_) OpenFile(GetLongPath(*commandLineFile_));
}

void TQuilletForm::Menu_OpenClick() {
    if (!ConfirmDiscard(Str(sidAskOpenNew))) return;
    if (const std::optional<std::string> chosen = dialogs_->ChooseOpen(currentPath_))
        OpenFile(*chosen);
}

namespace {

bool HoldsLocalFile(const QMimeData* data) {
    return data->hasUrls() && FirstLocalFile(data).has_value();
}

}  // namespace

void TQuilletForm::dragEnterEvent(QDragEnterEvent* event) {
    if (HoldsLocalFile(event->mimeData())) event->acceptProposedAction();
}

bool TQuilletForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!HoldsLocalFile(drag->mimeData())) break;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!HoldsLocalFile(drop->mimeData())) break;
            dropEvent(drop);
            return true;
        }
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TQuilletForm::dropEvent(QDropEvent* event) {
    const std::optional<std::string> path = FirstLocalFile(event->mimeData());  // the first only
    if (!path) return;
    event->acceptProposedAction();
    // Asked after the drop has ended, so the file manager is not kept waiting.
    QMetaObject::invokeMethod(
        this, [this, file = *path] { DropFile(file); }, Qt::QueuedConnection);
}

void TQuilletForm::DropFile(const std::string& path) {
    const std::string longPath = GetLongPath(path);
    if (!ConfirmDiscard(FormatStr(sidAskOpenDropped, DisplayPath(longPath)))) return;
    OpenFile(longPath);
}

void TQuilletForm::Menu_CloseClick() {
    if (!ConfirmDiscard(Str(sidAskCloseFile))) return;
    ClearControls();
    EnableFileCommands(false);
    ClearModified();  // last
}

void TQuilletForm::ClearControls() {
    for (int slot = 0; slot < kFieldCount; ++slot) {
        FieldEdits[slot]->setText(QString());  // unlike clear(), leaves nothing to undo
        FieldEdits[slot]->setReadOnly(false);
        FieldChecks[slot]->setChecked(false);
        fieldNotes_[slot].clear();
    }
    SetRadioSelected(commentCheck_, false);
    SetRadioSelected(descriptionCheck_, false);
    SetRadioSelected(noUseCheck_, true);
    SetMemoText(QString());
    memo_->setReadOnly(false);
    memo_->setToolTip(QString());
    infoEdit_->clear();
    ShowCurrentPath(std::string());
    ShowOtherChunkHints({});
    filled_ = FilledTexts{};
}

void TQuilletForm::Menu_SaveClick() {
    if (!currentPath_.empty()) SaveFile(currentPath_);
}

void TQuilletForm::Menu_SaveAsClick() {
    if (currentPath_.empty()) return;
    if (const std::optional<std::string> chosen = dialogs_->ChooseSave(currentPath_))
        SaveFile(*chosen);
}

// Writes the controls into `target`, from the open file as it is on disk now. The texts
// nobody edited come from the open, so a file another program changed since is refused
// rather than saved with their change undone.
void TQuilletForm::SaveFile(const std::string& target) {
    const GatheredChanges gathered = GatherChanges(filled_, ReadControls());
    if (!gathered.ok) {
        SelectBadCharacter(gathered);
        dialogs_->Fail(CannotEncodeText(KeywordTable[gathered.badSlot], gathered.badChar),
                       QString());
        return;  // nothing written
    }
    const TextRecords records = MakeRecords(filled_.loaded, gathered.changes);
    const Outcome saved = SaveEditedTexts({currentPath_, filled_.loadedFrom}, target, records,
                                          menuBuckUp_->isChecked());
    if (!saved.Ok()) {
        dialogs_->Fail(Str(MessageIdForSaveResult(saved.code)),
                       QString::fromStdString(DescribeReason(saved, Language::Japanese)));
        return;
    }
    dialogs_->Notify(Str(sidFileSaved));
    OpenFile(target);  // shows what was written and makes the target the open file
}

ControlTexts TQuilletForm::ReadControls() const {
    ControlTexts controls;
    for (int slot = 0; slot < kFieldCount; ++slot) {
        controls.ticked[slot] = FieldChecks[slot]->isChecked();
        controls.fieldText[slot] = FieldEdits[slot]->text();
    }
    controls.memoSlot = ChosenMemoSlot();
    controls.memoText = MemoText();
    return controls;
}

void TQuilletForm::SelectBadCharacter(const GatheredChanges& gathered) {
    const int start = static_cast<int>(gathered.badIndex);
    if (gathered.badSlot < kFieldCount) {
        QLineEdit* edit = FieldEdits[gathered.badSlot];
        edit->setFocus();
        edit->setSelection(start, gathered.badLength);
        return;
    }
    QTextCursor cursor = memo_->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + gathered.badLength, QTextCursor::KeepAnchor);
    memo_->setFocus();
    memo_->setTextCursor(cursor);
}

void TQuilletForm::closeEvent(QCloseEvent* event) {
    if (!ConfirmDiscard(Str(sidAskQuit))) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}
