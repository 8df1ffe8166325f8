// The window in English: the translation covers every text of the string table, is built into
// the program and is what the window shows; English captions fit their places; the choice of
// language under Options is kept for the next start.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTableView>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>

#include "form_fixture.h"
#include "generated_image.h"
#include "png/language.h"
#include "res/string_ids.h"
#include "res/strings.h"
#include "res/strings_en.h"
#include "settings/language_choice.h"
#include "ui/other_texts_window.h"
#include "ui/window_language.h"

namespace {

struct Message {
    QString source;
    QString translation;
    bool finished = false;
};

// The messages of the English translation by id, as the translator's file holds them.
std::map<int, Message> ReadTranslation(QString& problem) {
    std::map<int, Message> messages;
    QFile file(QStringLiteral(QUILLET_TRANSLATIONS "/quillet_en.ts"));
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    int id = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("message")) {
            bool number = false;
            id = xml.attributes().value("id").toInt(&number);
            if (!number || messages.count(id))
                problem += " bad or repeated id " + QString::number(id);
        } else if (xml.name() == QLatin1String("source")) {
            messages[id].source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value("type").toString();
            messages[id].finished = type.isEmpty();
            messages[id].translation = xml.readElementText();
        }
    }
    if (xml.hasError()) problem += " " + xml.errorString();
    return messages;
}

bool HasMnemonic(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("&[^&]")));
}

TEST(EnglishTranslationTest, everyTextOfTheTableHasAFinishedTranslationThatFitsIt) {
    QString problem;
    const std::map<int, Message> messages = ReadTranslation(problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    for (const StringId id : kStringIds) {
        SCOPED_TRACE("string " + std::to_string(id));
        const auto found = messages.find(id);
        ASSERT_NE(found, messages.end()) << "no English translation";
        const Message& message = found->second;
        EXPECT_TRUE(message.finished) << "the translation is unfinished or obsolete";
        EXPECT_FALSE(message.translation.trimmed().isEmpty());
        // A source that differs from the table is a text changed since it was translated.
        EXPECT_EQ(message.source, QString::fromUtf8(LoadStr(id)));
        // Each %s is filled in turn: the English has as many, and a menu item keeps its key.
        EXPECT_EQ(message.translation.count(QLatin1String("%s")),
                  message.source.count(QLatin1String("%s")));
        EXPECT_EQ(HasMnemonic(message.translation), HasMnemonic(message.source));
    }
    for (const auto& [id, message] : messages)
        EXPECT_TRUE(std::find(std::begin(kStringIds), std::end(kStringIds), id) !=
                    std::end(kStringIds))
            << "the translation has a text the table lacks: " << id;
}

TEST(EnglishTranslationTest, theCommandLinesHeadlinesSayWhatTheWindowSays) {
    QString problem;
    std::map<int, Message> messages = ReadTranslation(problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    for (const StringResource* row = EnglishHeadlinesBegin(); row != EnglishHeadlinesEnd(); ++row)
        EXPECT_EQ(QString::fromUtf8(row->text), messages[row->id].translation) << row->id;
}

// Installs the translation before the form is made, as the program's start does.
struct InEnglish {
    WindowLanguage language{Language::English};
};

class EnglishWindowTest : public InEnglish, public FormTest {};

bool HasJapanese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
    }
    return false;
}

// Every text of a window a person can read or hear, with where it stands.
std::vector<std::pair<std::string, QString>> ReadableTexts(QWidget* window) {
    std::vector<std::pair<std::string, QString>> texts;
    const auto add = [&texts](const QObject* from, const char* what, const QString& text) {
        texts.emplace_back(from->objectName().toStdString() + " " + what, text);
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets << window;
    for (QWidget* widget : widgets) {
        add(widget, "title", widget->windowTitle());
        add(widget, "tool tip", widget->toolTip());
        add(widget, "name", widget->accessibleName());
        add(widget, "description", widget->accessibleDescription());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(button, "text", button->text());
        if (auto* label = qobject_cast<QLabel*>(widget)) add(label, "text", label->text());
        if (auto* menu = qobject_cast<QMenu*>(widget)) add(menu, "title", menu->title());
        if (auto* table = qobject_cast<QTableView*>(widget))
            for (int column = 0; column < table->model()->columnCount(); ++column)
                add(table, "heading",
                    table->model()->headerData(column, Qt::Horizontal).toString());
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->objectName() == "Menu_Japanese") continue;  // 日本語 names itself in Japanese
        add(action, "text", action->text());
        add(action, "tool tip", action->toolTip());
    }
    return texts;
}

TEST_F(EnglishWindowTest, noTextOfTheWindowOrItsListOfOtherTextsIsLeftInJapanese) {
    Open("generated.png", GeneratedImage());
    Action("Menu_Preview")->trigger();  // the image beside the fields, with its notes
    Action("Menu_OtherTexts")->trigger();
    ASSERT_NE(form->OtherTexts(), nullptr);
    std::vector<std::pair<std::string, QString>> texts = ReadableTexts(form.get());
    const auto others = ReadableTexts(form->OtherTexts());
    texts.insert(texts.end(), others.begin(), others.end());
    for (const auto& [where, text] : texts)
        EXPECT_FALSE(HasJapanese(text)) << where << ": " << text.toStdString();

    EXPECT_EQ(Find<QMenu>("File1")->title(), "&File");
    EXPECT_EQ(Action("Menu_OtherTexts")->text(), "&List of Other Texts...");
    EXPECT_EQ(form->OtherTexts()->windowTitle(), "Other Texts");
    // Qt's own buttons speak English: no Japanese translation of Qt is installed.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Yes");
}

TEST_F(EnglishWindowTest, failuresAndAboutAreToldInEnglish) {
    const std::string path = Write("note.png", "not a picture");
    EXPECT_FALSE(form->OpenFile(path));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, "This is not a PNG file.");
    EXPECT_FALSE(HasJapanese(dialogs->shown[0].reason)) << dialogs->shown[0].reason.toStdString();

    const std::string damaged = Write("damaged.png", MinimalPng() + "x");
    EXPECT_FALSE(form->OpenFile(damaged));
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_TRUE(dialogs->shown[1].text.startsWith("Extra data follows the end of the image"))
        << dialogs->shown[1].text.toStdString();

    Action("Menu_About")->trigger();
    ASSERT_EQ(dialogs->shown.size(), 3u);
    EXPECT_TRUE(dialogs->shown[2].text.startsWith("Quillet\n\nVersion "));
}

// The choice is written at once and told to take effect at the next start, which shows it.
TEST_F(EnglishWindowTest, theChoiceOfLanguageIsKeptForTheNextStart) {
    EXPECT_TRUE(Action("Menu_DesktopLanguage")->isChecked());  // nothing chosen yet
    Action("Menu_Japanese")->trigger();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, ScriptedDialogs::Shown::Notice);
    EXPECT_EQ(dialogs->shown[0].text, "The language changes the next time Quillet starts.");
    EXPECT_EQ(ReadLanguageChoice(platform::IniFile(SettingsPath())), LanguageChoice::Japanese);
    EXPECT_EQ(Find<QMenu>("File1")->title(), "&File");  // this window stays as it was made

    form.reset();
    form = std::make_unique<TQuilletForm>(std::make_unique<ScriptedDialogs>(), SettingsPath());
    EXPECT_TRUE(Action("Menu_Japanese")->isChecked());
    EXPECT_FALSE(Action("Menu_English")->isChecked());
}

// The fonts the package allows, as the Japanese captions are measured (caption_font_test.cpp).
const char* const kFamilies[] = {"IPAPGothic", "VL Gothic", "VL PGothic"};

TEST_F(EnglishWindowTest, theEnglishNotesBesideTheMemoChoiceFitTheirPlace) {
    form->show();
    auto* note = Find<QLabel>("MemoNote");
    QStringList notes = {Str(sidMemoRemovesNote), Str(sidMemoRemovesBothNote)};
    for (const char* keyword : {"Comment", "Description"})
        notes << FormatStr(sidMemoMovesNote, QString::fromUtf8(keyword));
    for (const char* family : kFamilies) {
        ASSERT_TRUE(QFontDatabase::families().contains(family)) << family << " is not installed";
        for (int pixels : {12, 14}) {
            QFont font(family);
            font.setPixelSize(pixels);
            form->setFont(font);
            for (const QString& text : notes) {
                note->setText(text);
                EXPECT_LE(QFontMetrics(note->font()).horizontalAdvance(text), note->width())
                    << family << " " << pixels << ": " << text.toStdString();
            }
        }
    }
}

// In Japanese, the default, the window is the string table itself and Qt's buttons are Japanese.
TEST_F(FormTest, withoutATranslationTheWindowIsTheTablesJapanese) {
    EXPECT_EQ(Find<QMenu>("File1")->title(), QString::fromUtf8(LoadStr(sidMenuFile)));
    const WindowLanguage japanese(Language::Japanese);
    EXPECT_EQ(Str(sidMenuFile), QString::fromUtf8(LoadStr(sidMenuFile)));
    EXPECT_EQ(ShownLanguage(), Language::Japanese);
}

}  // namespace
