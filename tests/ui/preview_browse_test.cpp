// The image beside the fields, and going through the PNG files of a folder.
#include <zlib.h>

#include <QTest>
#include <filesystem>
#include <functional>
#include <ostream>

#include "form_fixture.h"
#include "res/string_ids.h"
#include "ui/image_preview.h"

namespace {

constexpr int kTitle = 0;

// A width x height RGB image that decodes, with a Title.
std::string Picture(std::uint32_t width, std::uint32_t height, const std::string& title = "t") {
    std::string rows;
    for (std::uint32_t y = 0; y < height; ++y) {
        rows += '\0';
        for (std::uint32_t x = 0; x < width; ++x)
            rows += std::string{char(x * 5), char(y * 7), char(128)};
    }
    uLongf size = compressBound(rows.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(rows.data()), rows.size());
    packed.resize(size);
    return PngBuilder().IHDR(width, height, 8, 2).Text("Title", title).IDAT(packed).IEND().Bytes();
}

struct PreviewCase {
    const char* name;
    bool shown;  // Options > the image
    std::function<std::string()> file;
    ImagePreview::State state;
    std::function<QString()> note;
};

const PreviewCase kPreviewCases[] = {
    {"On", true, [] { return Picture(40, 30); }, ImagePreview::State::Shown,
     [] { return QString(); }},
    {"Off", false, [] { return Picture(40, 30); }, ImagePreview::State::Empty,
     [] { return QString(); }},
    {"Undecodable", true,
     [] {
         return PngBuilder().IHDR(40, 30, 8, 2).Text("Title", "t").IDAT("garbage").IEND().Bytes();
     },
     ImagePreview::State::Failed, [] { return Str(sidPreviewUndecodable).section("%s", 0, 0); }},
    // The header promises 20,000 x 20,000 pixels: 1.6 GB decoded, past the ceiling.
    {"Huge", true,
     [] { return PngBuilder().IHDR(20000, 20000, 8, 6).Text("Title", "t").IDAT().IEND().Bytes(); },
     ImagePreview::State::Failed,
     [] {
         return FormatStr(sidPreviewTooLarge, {"20000", "20000"});
     }},
};

void PrintTo(const PreviewCase& c, std::ostream* out) {
    *out << c.name;
}

class PreviewTest : public FormTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewTest, showsTheImageOrSaysWhyNotAndNeverHoldsUpTheTexts) {
    const PreviewCase& c = GetParam();
    form->show();
    if (c.shown) {
        Action("Menu_Preview")->trigger();
    }
    ImagePreview* preview = form->Preview();
    EXPECT_EQ(preview->isVisible(), c.shown);
    Open("a.png", c.file());
    EXPECT_EQ(Edit(kTitle)->text(), "t");  // before any decode has been delivered
    if (c.shown) {
        EXPECT_EQ(preview->CurrentState(), ImagePreview::State::Decoding);
        QTRY_VERIFY_WITH_TIMEOUT(preview->CurrentState() != ImagePreview::State::Decoding, 10000);
    } else {
        QTest::qWait(50);
    }
    EXPECT_EQ(preview->CurrentState(), c.state);
    EXPECT_TRUE(preview->Note().startsWith(c.note())) << preview->Note().toStdString();
    EXPECT_EQ(preview->Image().isNull(), c.state != ImagePreview::State::Shown);
    if (c.state == ImagePreview::State::Shown) {
        EXPECT_EQ(preview->Image().size(), QSize(40, 30));
    }
}

INSTANTIATE_TEST_SUITE_P(Images, PreviewTest, ::testing::ValuesIn(kPreviewCases),
                         [](const ::testing::TestParamInfo<PreviewCase>& info) {
                             return info.param.name;
                         });

using PreviewSettingsTest = FormTest;

// Shown, the image widens the window by its room; the choice survives a restart.
TEST_F(PreviewSettingsTest, theImageIsRememberedAndGivesBackItsRoom) {
    form->show();
    const int narrow = form->width();
    Action("Menu_Preview")->trigger();
    EXPECT_EQ(form->width(), narrow + form->Preview()->sizeHint().width());
    EXPECT_TRUE(form->close());
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    form = std::make_unique<TQuilletForm>(std::move(scripted), SettingsPath());
    form->show();
    EXPECT_TRUE(Action("Menu_Preview")->isChecked());
    EXPECT_TRUE(form->Preview()->isVisible());
    const int wide = form->width();
    Action("Menu_Preview")->trigger();
    EXPECT_FALSE(form->Preview()->isVisible());
    EXPECT_EQ(form->width(), std::max(narrow, wide - form->Preview()->sizeHint().width()));
}

// Next and previous go by name, digits as numbers, PNG files only; they ask first about unsaved
// edits, and a file that does not open is stepped past on the next press.
class BrowseTest : public FormTest {
  protected:
    void SetUp() override {
        for (const char* name : {"a.png", "c10.png", "c2.png", "d.PNG"})
            Write(name, Picture(4, 3, name));
        Write("b.png", PngBuilder().IHDR().IEND().Bytes() + "stray");  // does not open
        Write("notes.txt", "text");
        std::filesystem::create_directory(dir.File("e.png"));  // a folder, not a file
    }
    std::string Name() const {
        return std::filesystem::path(form->CurrentPath()).filename().string();
    }
};

TEST_F(BrowseTest, goesThroughTheFolderByNameAndStepsPastAFileThatDoesNotOpen) {
    form->OpenFile(dir.File("a.png"));
    // b.png does not open: the first press leaves a.png, the next one goes on past b.png.
    const char* const forward[] = {"a.png", "c2.png", "c10.png", "d.PNG", "d.PNG"};
    for (const char* expected : forward) {
        Action("Menu_Next")->trigger();
        EXPECT_EQ(Name(), expected);
    }
    EXPECT_EQ(dialogs->shown.size(), 1u);  // b.png's failure, once
    Action("Menu_Previous")->trigger();
    EXPECT_EQ(Name(), "c10.png");
    form->OpenFile(dir.File("c2.png"));
    Action("Menu_Previous")->trigger();  // to b.png, which fails
    Action("Menu_Previous")->trigger();
    EXPECT_EQ(Name(), "a.png");
    Action("Menu_Previous")->trigger();  // the first: nothing happens
    EXPECT_EQ(Name(), "a.png");
}

TEST_F(BrowseTest, unsavedEditsAreAskedAboutAndNoStays) {
    form->OpenFile(dir.File("c2.png"));
    Type(Edit(kTitle), "!");
    dialogs->answers = {false};
    Action("Menu_Next")->trigger();
    EXPECT_EQ(Name(), "c2.png");
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].text, Str(sidUnsavedEdits) + Str(sidAskOpenNext));
    EXPECT_EQ(Edit(kTitle)->text(), "c2.png!");
    dialogs->answers = {true};
    Action("Menu_Next")->trigger();
    EXPECT_EQ(Name(), "c10.png");
    EXPECT_FALSE(form->IsModified());
}

TEST_F(BrowseTest, pageDownAndPageUpInAFieldGoToTheNextAndPreviousFile) {
    form->show();
    QApplication::setActiveWindow(form.get());
    form->OpenFile(dir.File("c2.png"));
    Edit(kTitle)->setFocus();
    QTest::keyClick(Edit(kTitle), Qt::Key_PageDown);
    EXPECT_EQ(Name(), "c10.png");
    QTest::keyClick(Edit(kTitle), Qt::Key_PageUp);
    EXPECT_EQ(Name(), "c2.png");
    Memo()->setFocus();  // the memo pages through its own text
    QTest::keyClick(Memo(), Qt::Key_PageDown);
    EXPECT_EQ(Name(), "c2.png");
}

}  // namespace
