#include "ui/quillet_form.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSessionManager>
#include <QShowEvent>

#include "res/string_ids.h"
#include "ui/form_fonts.h"
#include "ui/ui_text.h"

// Outside any namespace, as Qt's resource initialiser requires.
static void InitIconResources() {
    Q_INIT_RESOURCE(quillet_icons);
}

TQuilletForm::TQuilletForm(std::unique_ptr<Dialogs> dialogs, std::string settingsFile,
                           std::optional<std::string> commandLineFile)
    : dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>(this)),
      settingsFile_(std::move(settingsFile)),
      commandLineFile_(std::move(commandLineFile)) {
    InitIconResources();
    setObjectName("QuilletForm");
    setWindowTitle("Quillet");
    setWindowIcon(QIcon(":/icons/quillet.png"));
    setFont(FormFont());
    createControls();
    createMenus();
    createToolBar();
    connectChanges();
    setTabOrder();
    placeWindow();
    connectSessionEnd();
    setAcceptDrops(true);
    for (QLineEdit* edit : FieldEdits) edit->installEventFilter(this);
    memo_->viewport()->installEventFilter(this);
    FieldChecks[0]->setFocus();  // the first control of the tab order: type at once
    FormCreate();
}

TQuilletForm::~TQuilletForm() = default;

void TQuilletForm::placeWindow() {
    // Fixed size, system menu and minimize only: the layout is made for this size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(392, menuBar()->sizeHint().height() + 424);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Twenty change events set Modified: the eight fields and the memo when their text changes,
// the eight check boxes when ticked or unticked, and a radio button when it becomes selected.
void TQuilletForm::connectChanges() {
    for (int slot = 0; slot < kFieldCount; ++slot) {
        connect(FieldEdits[slot], &QLineEdit::textChanged, this, &TQuilletForm::Title_EditChange);
        connect(FieldChecks[slot], &QCheckBox::toggled, this, &TQuilletForm::Title_EditChange);
        // Edits by a person only: the program's own setText raises textChanged alone.
        connect(FieldEdits[slot], &QLineEdit::textEdited, this,
                [this, slot] { FieldEdited(slot); });
    }
    connect(memo_, &QPlainTextEdit::textChanged, this, &TQuilletForm::Title_EditChange);
    for (QRadioButton* radio : {descriptionCheck_, commentCheck_, noUseCheck_})
        connect(radio, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected) Title_EditChange();
        });
}

void TQuilletForm::Title_EditChange() {
    Modified = 1;
    setWindowModified(!currentPath_.empty());
}

void TQuilletForm::ClearModified() {
    Modified = 0;
    setWindowModified(false);
}

// "a.png[*] — Quillet" with a file open ([*] is where Qt shows the unsaved-edit marker).
void TQuilletForm::ShowTitle() {
    const QString path = DisplayPath(currentPath_);
    setWindowFilePath(path);
    if (currentPath_.empty()) {
        setWindowModified(false);
        setWindowTitle("Quillet");
        return;
    }
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    setWindowTitle(ForWindowTitle(name) + QString::fromUtf8("[*] — Quillet"));
    setWindowModified(Modified != 0);
}

// What a field keeps of a paste is the field's own business (FieldEdit).
void TQuilletForm::FieldEdited(int slot) {
    if (!FieldChecks[slot]->isChecked()) FieldChecks[slot]->setChecked(true);
}

void TQuilletForm::EnableFileCommands(bool enabled) {
    // Each action is shared by the menu item and its button (Menu_Save and Button_Save...).
    menuSave_->setEnabled(enabled);
    menuSaveAs_->setEnabled(enabled);
    menuClose_->setEnabled(enabled);
}

void TQuilletForm::showEvent(QShowEvent* event) {
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
    QMainWindow::showEvent(event);
}

void TQuilletForm::connectSessionEnd() {
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, &TQuilletForm::CommitData);
}

void TQuilletForm::CommitData(QSessionManager& manager) {
    const bool mayAsk = manager.allowsInteraction();  // asks the manager for its turn to ask
    const bool ends = AllowSessionEnd(mayAsk);
    if (ends) FormClose();  // the window may not see a close before the session ends
    if (!ends) manager.cancel();
    if (mayAsk) manager.release();
}

bool TQuilletForm::AllowSessionEnd(bool mayAsk) {
    return !mayAsk || ConfirmDiscard(Str(sidAskQuit));
}

void TQuilletForm::Menu_ExitClick() {
    close();
}
