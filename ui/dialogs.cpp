#include "ui/dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "res/strings.h"

namespace {

QString Str(int id) {
    return QString::fromUtf8(LoadStr(id));
}

// PNG files first, then everything.
const char kFileFilter[] = "PNG Image (*.png);;全てのﾌｧｲﾙ (*)";

std::string LocalPath(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

}  // namespace

bool QtDialogs::Ask(const QString& text) {
    QMessageBox box(QMessageBox::Question, Str(sidConfirmCaption), text,
                    QMessageBox::Yes | QMessageBox::No, owner_);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::Fail(const QString& text, const QString& reason) {
    QMessageBox box(QMessageBox::Warning, Str(sidWarningCaption), text, QMessageBox::Ok, owner_);
    if (!reason.isEmpty()) box.setInformativeText(reason);
    box.exec();
}

void QtDialogs::Notify(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, Str(sidConfirmCaption), text, QMessageBox::Ok, owner_);
    box.exec();
}

std::optional<std::string> QtDialogs::ChooseOpen() {
    QFileDialog dialog(owner_, QString::fromUtf8("PNGﾌｧｲﾙを開く"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QString::fromUtf8(kFileFilter));
    if (!lastOpened_.isEmpty()) dialog.selectFile(lastOpened_);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    lastOpened_ = dialog.selectedFiles().first();
    return LocalPath(lastOpened_);
}

std::optional<std::string> QtDialogs::ChooseSave(const std::string& preset) {
    QFileDialog dialog(owner_, QString::fromUtf8("PNGﾌｧｲﾙを保存"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before replacing a file
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromUtf8(kFileFilter));
    dialog.setDefaultSuffix("png");
    if (!preset.empty()) dialog.selectFile(QFile::decodeName(preset.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return LocalPath(dialog.selectedFiles().first());
}

bool ScriptedDialogs::Ask(const QString& text) {
    shown.push_back({Shown::Question, text, {}});
    if (answers.empty()) return true;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

void ScriptedDialogs::Fail(const QString& text, const QString& reason) {
    shown.push_back({Shown::Failure, text, reason});
}

void ScriptedDialogs::Notify(const QString& text) {
    shown.push_back({Shown::Notice, text, {}});
}

std::optional<std::string> ScriptedDialogs::ChooseOpen() {
    if (openChoices.empty()) return {};
    std::optional<std::string> choice = openChoices.front();
    openChoices.pop_front();
    return choice;
}

std::optional<std::string> ScriptedDialogs::ChooseSave(const std::string& preset) {
    savePresets.push_back(preset);
    if (saveChoices.empty()) return {};
    std::optional<std::string> choice = saveChoices.front();
    saveChoices.pop_front();
    return choice;
}
