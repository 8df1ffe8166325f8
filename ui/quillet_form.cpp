#include "ui/quillet_form.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>

#include "ui/form_fonts.h"

// Outside any namespace, as Qt's resource initialiser requires.
static void InitIconResources() {
    Q_INIT_RESOURCE(quillet_icons);
}

TQuilletForm::TQuilletForm(std::unique_ptr<Dialogs> dialogs,
                           std::optional<std::string> commandLineFile)
    : dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtDialogs>(this)),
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
    setAcceptDrops(true);
    for (QLineEdit* edit : FieldEdits) edit->installEventFilter(this);
    memo_->viewport()->installEventFilter(this);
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
    }
    connect(memo_, &QPlainTextEdit::textChanged, this, &TQuilletForm::Title_EditChange);
    for (QRadioButton* radio : {descriptionCheck_, commentCheck_, noUseCheck_})
        connect(radio, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected) Title_EditChange();
        });
}

void TQuilletForm::Title_EditChange() {
    Modified = 1;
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

void TQuilletForm::Menu_ExitClick() {
    close();
}

// The edit commands, the options and About come with their own change; until then their
// menu items and buttons exist with their start states and do nothing more. The two option
// items are checkable actions, so a click already inverts their checked state.
void TQuilletForm::Menu_SaveTemplateClick() {}
void TQuilletForm::Menu_UndoClick() {}
void TQuilletForm::Menu_CutClick() {}
void TQuilletForm::Menu_CopyClick() {}
void TQuilletForm::Menu_PasteClick() {}
void TQuilletForm::Menu_DeleteClick() {}
void TQuilletForm::Menu_SelectAllClick() {}
void TQuilletForm::Menu_TemplateClick() {}
void TQuilletForm::Menu_BuckUpClick() {}
void TQuilletForm::Menu_WordWrapClick() {}
void TQuilletForm::Menu_AboutClick() {}
