// Options, 言語: which language the window speaks from its next start, kept in the settings file
// as soon as it is chosen. The texts of a window already made stay as they are until then.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "platform/ini_file.h"
#include "res/string_ids.h"
#include "settings/language_choice.h"
#include "ui/form_fonts.h"
#include "ui/quillet_form.h"
#include "ui/ui_text.h"

void TQuilletForm::createLanguageMenu() {
    static const struct {
        const char* name;
        int caption;
        LanguageChoice choice;
    } kLanguages[] = {
        {"Menu_Japanese", sidMenuJapanese, LanguageChoice::Japanese},
        {"Menu_English", sidMenuEnglish, LanguageChoice::English},
        {"Menu_DesktopLanguage", sidMenuDesktopLanguage, LanguageChoice::Desktop},
    };
    auto* options = menuBar()->findChild<QMenu*>("O1");
    QMenu* menu = options->addMenu(Str(sidMenuLanguage));
    menu->setObjectName("Menu_Language");
    menu->setFont(FormFont());
    menu->menuAction()->setObjectName("Menu_LanguageMenu");
    const LanguageChoice kept = ReadLanguageChoice(platform::IniFile(settingsFile_));
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (const auto& row : kLanguages) {
        QAction* action = menu->addAction(Str(row.caption));
        action->setObjectName(row.name);
        action->setCheckable(true);
        action->setChecked(row.choice == kept);
        group->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, choice = row.choice] { Menu_LanguageClick(choice); });
    }
}

void TQuilletForm::Menu_LanguageClick(LanguageChoice choice) {
    const platform::IniWrite written =
        WriteLanguageChoice(platform::IniFile(settingsFile_), choice);
    if (!written.Ok()) {
        ReportSettingsNotWritten(written);
        return;
    }
    dialogs_->Notify(Str(sidLanguageAtRestart));
}
