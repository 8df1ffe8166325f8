/*
 * Builds the window under test with scripted dialogs and a settings path in a scratch folder, then
 * feeds it PNG files and typed text. Tests build bytes with PngWithTexts, pass them through Open,
 * act on the form, and read the result back from disk with LoadTexts.
 */
#include "form_fixture.h"

#include <QTest>
#include <QTextDocument>

#include "editing/cquillet.h"
#include "res/strings.h"

QString Str(int id, const QString& value) {
    return FormatStr(id, value);
}

QString SeenText(const QString& text) {
    // Plain text returns untouched, since a pass through setHtml would collapse its line breaks
    // and runs of spaces.
    if (!Qt::mightBeRichText(text)) return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

std::array<std::string, kSlotCount> LoadTexts(const std::string& path) {
    CQuillet document;
    document.LoadPNG(path);
    return document.Texts;
}

std::string PngWithTexts(const std::vector<std::pair<std::string, std::string>>& texts) {
    PngBuilder png;
    png.IHDR(4, 3, 8, 2);
    for (const auto& [keyword, text] : texts) png.Text(keyword, text);
    png.Text("Keywords", "kept");
    // The explicit length 6 keeps both NULs; built from the literal alone, the string would end
    // after "Note".
    png.Chunk("zTXt", std::string("Note\0\0", 6) + "\x78\x9c\x03\x00\x00\x00\x00\x01");
    return png.IDAT().IEND().Bytes();
}

FormTest::FormTest() {
    auto scripted = std::make_unique<ScriptedDialogs>();
    // Taken before the move, which leaves `scripted` null.
    dialogs = scripted.get();
    form = std::make_unique<TQuilletForm>(std::move(scripted), SettingsPath());
}

FormTest::~FormTest() = default;

std::string FormTest::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = dir.File(name);
    WriteFileBytes(path, bytes);
    return path;
}

std::string FormTest::Open(const std::string& name, const std::string& bytes) {
    const std::string path = Write(name, bytes);
    // Compared with the count afterwards, so messages from earlier steps of a test don't fail this
    // open.
    const std::size_t before = dialogs->shown.size();
    form->OpenFile(path);
    EXPECT_EQ(form->CurrentPath(), path);
    EXPECT_EQ(dialogs->shown.size(), before) << "opening " << name << " showed a message";
    return path;
}

void FormTest::Type(QWidget* control, const QString& text) const {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->end(false);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) memo->moveCursor(QTextCursor::End);
    bool ascii = true;
    // One character outside 0x20 to 0x7E, such as a line break, sends the whole text by insertion
    // instead of key clicks.
    for (QChar c : text) ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii) return QTest::keyClicks(control, text);
    // Key events reach only the characters of a keyboard; the rest arrive as input methods
    // deliver them.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->insert(text);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) memo->insertPlainText(text);
}
