// The commands that move a PNG file in and out of the window: open (menu, toolbar, command
// line, drop), close, save, save as, and the question before the window closes. Every file
// operation goes through the core's loader and shared save path.
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QUrl>
#include <algorithm>

#include "data/cquillet.h"
#include "data/save_path.h"
#include "res/strings.h"
#include "ui/long_path.h"
#include "ui/quillet_form.h"

namespace {

QString Str(int id) {
    return QString::fromUtf8(LoadStr(id));
}

// A text of the table with its %s filled in.
QString FormatStr(int id, const QString& value) {
    QString text = Str(id);
    const int at = text.indexOf(QLatin1String("%s"));
    return at < 0 ? text : text.replace(at, 2, value);
}

QString DisplayPath(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

// Saving fails with rcNoMemory, rcIOError or, for anything else, the unknown error.
int SaveMessageId(int code) {
    if (code == rcNoMemory) return sidNoMemory;
    if (code == rcIOError) return sidIOError;
    return sidUnknownError;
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
                       QString::fromStdString(DescribeReason(why)));
        return;  // the previous file stays, and so does Modified
    }
    FieldChecks[0]->setFocus();
    FillControls(document);
    infoEdit_->setText(QString::fromStdString(document.Info));
    ShowCurrentPath(path);
    ShowOtherChunkHints(document.OtherTextChunks);
    EnableFileCommands(true);
    Modified = 0;  // last: filling the controls raised their change events
}

// Each field gets its slot's text and is ticked when it shows any; the memo shows the
// Description, else the Comment. What each control shows now is what a save compares with.
void TQuilletForm::FillControls(const CQuillet& document) {
    filled_ = FilledTexts{};
    for (int slot = 0; slot < kSlotCount; ++slot) filled_.loaded[slot] = document.Texts[slot];
    filled_.loadedFrom = document.LoadedFrom;
    for (int slot = 0; slot < kFieldCount; ++slot) {
        FieldEdits[slot]->setText(ShownText(document.Texts[slot]));
        FieldEdits[slot]->setCursorPosition(0);  // a long text shows its start
        FieldChecks[slot]->setChecked(!FieldEdits[slot]->text().isEmpty());
        filled_.fieldText[slot] = FieldEdits[slot]->text();
    }
    if (!document.Texts[kDescriptionSlot].empty()) {
        SetMemoText(ShownText(document.Texts[kDescriptionSlot]));
        SetRadioSelected(descriptionCheck_, true);
        filled_.memoSlot = kDescriptionSlot;
    } else if (!document.Texts[kCommentSlot].empty()) {
        SetMemoText(ShownText(document.Texts[kCommentSlot]));
        SetRadioSelected(commentCheck_, true);
        filled_.memoSlot = kCommentSlot;
    } else {
        SetRadioSelected(noUseCheck_, true);
        SetMemoText(QString());
    }
    filled_.memoText = MemoText();
}

void TQuilletForm::ShowCurrentPath(const std::string& path) {
    currentPath_ = path;
    statusPath_->setText(DisplayPath(path));
    statusPath_->setToolTip(DisplayPath(path));  // a long path is cut off at the right
}

// Other programs may show a zTXt or iTXt text of the same keyword instead of ours.
void TQuilletForm::ShowOtherChunkHints(const std::array<bool, kSlotCount>& otherChunks) {
    auto hint = [&](int slot) {
        return otherChunks[slot] ? FormatStr(sidOtherTextChunk, KeywordTable[slot]) : QString();
    };
    for (int slot = 0; slot < kFieldCount; ++slot) FieldEdits[slot]->setToolTip(hint(slot));
    commentCheck_->setToolTip(hint(kCommentSlot));
    descriptionCheck_->setToolTip(hint(kDescriptionSlot));
}

void TQuilletForm::FormShow() {
    if (commandLineFile_) OpenFile(GetLongPath(*commandLineFile_));
}

void TQuilletForm::Menu_OpenClick() {
    if (!ConfirmDiscard(Str(sidAskOpenNew))) return;
    if (const std::optional<std::string> chosen = dialogs_->ChooseOpen()) OpenFile(*chosen);
}

namespace {

bool HoldsLocalFile(const QMimeData* data) {
    if (!data->hasUrls()) return false;
    const QList<QUrl> urls = data->urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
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
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile()) continue;
        event->acceptProposedAction();
        // Asked after the drop has ended, so the file manager is not kept waiting.
        const std::string path = QFile::encodeName(url.toLocalFile()).toStdString();
        QMetaObject::invokeMethod(
            this, [this, path] { DropFile(path); }, Qt::QueuedConnection);
        return;  // the first file only
    }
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
    Modified = 0;  // last
}

void TQuilletForm::ClearControls() {
    for (int slot = 0; slot < kFieldCount; ++slot) {
        FieldEdits[slot]->clear();
        FieldChecks[slot]->setChecked(false);
    }
    SetRadioSelected(commentCheck_, false);
    SetRadioSelected(descriptionCheck_, false);
    SetRadioSelected(noUseCheck_, true);
    SetMemoText(QString());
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
        dialogs_->Fail(FormatStr(sidCannotEncode, KeywordTable[gathered.badSlot]), QString());
        return;  // nothing written
    }
    const TextRecords records = MakeRecords(filled_.loaded, gathered.changes);
    // Saved over the open file, the texts nobody edited would undo another program's change
    // made since the open: that is refused. Saved under another name, nothing is undone.
    const platform::FileStatus targetNow = platform::StatusOf(target);
    const bool overOpenFile = targetNow.exists && targetNow.device == filled_.loadedFrom.device &&
                              targetNow.inode == filled_.loadedFrom.inode;
    const Outcome saved = SaveTextsToFile(currentPath_, target, records, menuBuckUp_->isChecked(),
                                          overOpenFile ? &filled_.loadedFrom : nullptr);
    if (!saved.Ok()) {
        dialogs_->Fail(Str(SaveMessageId(saved.code)),
                       QString::fromStdString(DescribeReason(saved)));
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
    if (ConfirmDiscard(Str(sidAskQuit)))
        event->accept();
    else
        event->ignore();
}
