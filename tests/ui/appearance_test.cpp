// How the window looks in a dark or a light palette, switched while it runs: every text on a
// background that sets it off, toolbar pictures that stand out, disabled ones greyed by Qt.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <cmath>

#include "form_fixture.h"
#include "quillet/version.h"

namespace {

// WCAG's relative luminance and contrast ratio.
double Luminance(QColor colour) {
    auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Over(QRgb pixel, QColor background) {
    const double alpha = qAlpha(pixel) / 255.0;
    auto mix = [&](int over, int under) {
        return int(std::lround(over * alpha + under * (1 - alpha)));
    };
    return QColor(mix(qRed(pixel), background.red()), mix(qGreen(pixel), background.green()),
                  mix(qBlue(pixel), background.blue()));
}

// The share of a picture's outline (its opaque pixels beside a transparent one or the border)
// that stands out from the background by 3:1, the least for a graphic a person must make out.
double OutlineShareStandingOut(const QImage& picture, QColor background) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               qAlpha(image.pixel(x, y)) > 128;
    };
    int outline = 0, standing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!opaque(x, y)) continue;
            if (opaque(x + 1, y) && opaque(x - 1, y) && opaque(x, y + 1) && opaque(x, y - 1))
                continue;
            ++outline;
            if (Contrast(Over(image.pixel(x, y), background), background) >= 3.0) ++standing;
        }
    return outline ? double(standing) / outline : 0.0;
}

class AppearanceTest : public FormTest {
  protected:
    ~AppearanceTest() override { QApplication::setPalette(before_); }
    const QPalette before_ = QApplication::palette();
};

struct Scheme {
    const char* name;
    QColor window;
};
// QPalette(colour) derives black or white texts and bases from the window's colour.
const Scheme kSchemes[] = {{"light", QColor(239, 239, 239)}, {"dark", QColor(53, 53, 53)}};

TEST_F(AppearanceTest, theSummaryLineFollowsAPaletteSwitchedWhileRunning) {
    form->show();
    Open("a.png", MinimalPng());
    auto* info = Find<QLineEdit>("Info_Edit");
    for (const Scheme& scheme : kSchemes) {
        QApplication::setPalette(QPalette(scheme.window));
        QApplication::processEvents();
        const QPalette now = info->palette();
        EXPECT_EQ(now.color(QPalette::Base), now.color(QPalette::Button)) << scheme.name;
        EXPECT_GE(Contrast(now.color(QPalette::Text), now.color(QPalette::Base)), 4.5)
            << scheme.name;
    }
}

TEST_F(AppearanceTest, toolbarPicturesStandOutAndDisabledOnesLookDisabled) {
    for (const Scheme& scheme : kSchemes) {
        QApplication::setPalette(QPalette(scheme.window));
        for (QToolButton* button : form->findChildren<QToolButton*>()) {
            if (!button->objectName().startsWith("Button_")) continue;  // not Qt's own
            const std::string name = button->objectName().toStdString() + " " + scheme.name;
            const QIcon icon = button->icon();
            const QImage normal = icon.pixmap(QSize(16, 16), 1.0, QIcon::Normal).toImage();
            const QImage disabled = icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage();
            EXPECT_GE(OutlineShareStandingOut(normal, scheme.window), 0.75) << name;
            // Disabled: Qt's own greyed rendering for the palette of the moment, no drawing
            // of ours that would look the same in every palette.
            QStyleOption option;
            option.palette = QApplication::palette();
            const QImage greyed =
                QApplication::style()
                    ->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(normal), &option)
                    .toImage();
            EXPECT_EQ(disabled.convertToFormat(QImage::Format_ARGB32),
                      greyed.convertToFormat(QImage::Format_ARGB32))
                << name;
            // Drawn again at twice the size for a high-density screen, not enlarged by Qt.
            EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32))) << name;
        }
    }
}

// What the desktop shows in the title bar and the task switcher, sharp at each size.
TEST_F(AppearanceTest, theWindowIconComesFromTheIconThemeElseEverySizeIsBundled) {
    const QStringList searched = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString(dir.File("icons"))});  // no theme at all
    form = std::make_unique<TQuilletForm>(nullptr, SettingsPath());
    const QList<QSize> bundled = form->windowIcon().availableSizes();
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(bundled.contains(QSize(size, size))) << size;

    const std::string folder = dir.File("icons/hicolor/48x48/apps");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    Write("icons/hicolor/index.theme",
          "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
          "[48x48/apps]\nSize=48\nType=Fixed\n");
    ASSERT_TRUE(QFile::copy(":/icons/quillet_48.png",
                            QString::fromStdString(folder) + "/" + kQuilletAppId + ".png"));
    QIcon::setThemeName("hicolor");
    form = std::make_unique<TQuilletForm>(nullptr, SettingsPath());
    EXPECT_EQ(form->windowIcon().name(), kQuilletAppId);

    QIcon::setThemeSearchPaths(searched);
    QIcon::setThemeName(theme);
}

}  // namespace
