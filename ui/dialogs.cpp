/*
 * Puts the window's questions, notices and errors into modal boxes and its file choices into
 * QFileDialog. Ask, Fail, Notify and Inform share ShowBox, while the credentials question builds
 * its own box for its two custom buttons. File names are held as bytes: StartFor turns them into a
 * folder and name that can be shown, and LocalPath turns the person's choice back into bytes.
 */
#include "ui/dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "res/string_ids.h"
#include "ui/quillet_application.h"
#include "ui/ui_text.h"

namespace {

std::string LocalPath(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

// The name as shown, or empty when showing it would lose some of its bytes.
QString ShownExactly(const std::string& bytes) {
    // The shown name is encoded again and compared with the original, so a single byte changed on
    // the way gives an empty result.
    const QString shown = DisplayPath(bytes);
    return LocalPath(shown) == bytes ? shown : QString();
}

int ShowBox(QMessageBox::Icon icon, int caption, const QString& text,
            QMessageBox::StandardButtons buttons, QWidget* owner, const QString& reason = {}) {
    QMessageBox box(icon, Str(caption), text, buttons, owner);
    box.setTextFormat(Qt::PlainText);
    // Where there is a No button, Enter must not confirm by accident, so No is the default.
    if (buttons & QMessageBox::No) box.setDefaultButton(QMessageBox::No);
    // The details take no text format of their own: shown as escaped rich text.
    if (!reason.isEmpty()) box.setInformativeText(AsShownText(reason));
    return box.exec();
}

}  // namespace

DialogStart StartFor(const std::string& path) {
    if (path.empty()) return {};
    // The last slash stays with the folder: "/a/b.png" splits into "/a/" and "b.png". A bare
    // "b.png" has no slash and gets "./" as its folder.
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    DialogStart start;
    start.folder = ShownExactly(folder.empty() ? std::string("./") : folder);
    // A name goes only with its own folder; alone, it would be paired with whatever folder the
    // dialog picks and could mean another file.
    if (!start.folder.isEmpty()) start.name = ShownExactly(path.substr(folder.size()));
    return start;
}

bool QtDialogs::Ask(const QString& text) {
    return ShowBox(QMessageBox::Question, sidConfirmCaption, text,
                   QMessageBox::Yes | QMessageBox::No, owner_) == QMessageBox::Yes;
}

// Cancel is the default: Enter or Escape writes nothing.
CredentialsAnswer QtDialogs::AskCredentials(const QString& text) {
    QMessageBox box(QMessageBox::Warning, Str(sidConfirmCaption), text, QMessageBox::Cancel,
                    owner_);
    box.setTextFormat(Qt::PlainText);
    QPushButton* remove = box.addButton(Str(sidCredentialsRemove), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(Str(sidCredentialsKeep), QMessageBox::DestructiveRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // The two added buttons have no standard button value, so the answer is read from
    // clickedButton and not from what exec returns. Whatever is neither of them counts as Cancel.
    if (box.clickedButton() == remove) return CredentialsAnswer::Remove;
    if (box.clickedButton() == keep) return CredentialsAnswer::Keep;
    return CredentialsAnswer::Cancel;
}

std::optional<TextEntry> QtDialogs::EnterText(const TextEntry& start, bool keywordFixed) {
    return AskTextEntry(owner_, start, keywordFixed);
}

void QtDialogs::Fail(const QString& text, const QString& reason) {
    ShowBox(QMessageBox::Warning, sidWarningCaption, text, QMessageBox::Ok, owner_, reason);
}

void QtDialogs::Notify(const QString& text) {
    ShowBox(QMessageBox::NoIcon, sidConfirmCaption, text, QMessageBox::Ok, owner_);
}

void QtDialogs::Inform(const QString& text) {
    ShowBox(QMessageBox::Information, sidAboutCaption, text, QMessageBox::Ok, owner_);
}

void QtDialogs::ShowError(const QString& text, const QString& reason) {
    ShowException(text, reason);
}

std::optional<std::string> QtDialogs::ChooseOpen(const std::string& current) {
    QFileDialog dialog(owner_, Str(sidOpenTitle));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(Str(sidFileFilter));
    // Before the first choice lastOpened_ is empty too; StartFor then returns an empty start and
    // the dialog picks its own folder.
    const DialogStart start = StartFor(current.empty() ? lastOpened_ : current);
    if (!start.folder.isEmpty()) dialog.setDirectory(start.folder);
    if (!start.name.isEmpty()) dialog.selectFile(start.name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // Reached only after an accepted choice, so cancelling keeps the earlier starting place.
    lastOpened_ = LocalPath(dialog.selectedFiles().first());
    return lastOpened_;
}

std::optional<std::string> QtDialogs::ChooseSave(const std::string& preset) {
    QFileDialog dialog(owner_, Str(sidSaveTitle));
    dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before replacing a file
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(Str(sidFileFilter));
    // A name typed without a suffix gets this one: "cat" becomes "cat.png".
    dialog.setDefaultSuffix("png");
    const DialogStart start = StartFor(preset);
    if (!start.folder.isEmpty()) dialog.setDirectory(start.folder);
    if (!start.name.isEmpty()) dialog.selectFile(start.name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return LocalPath(dialog.selectedFiles().first());
}
