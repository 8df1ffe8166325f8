// The window around the fields: its size as the person leaves it, kept in the settings file
// (never below the layout's own size, never beyond the screen), the image beside the fields, and
// going through the PNG files of a folder.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

#include "editing/folder_neighbours.h"
#include "res/string_ids.h"
#include "settings/window_place.h"
#include "ui/image_preview.h"
#include "ui/other_contents_button.h"
#include "ui/quillet_form.h"
#include "ui/ui_text.h"

// The fields keep their layout's place at the left; the image takes a share of the rest.
void TQuilletForm::createCentral() {
    auto* central = new QWidget(this);
    central->setObjectName("Central");
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(panel_, 1);
    preview_ = new ImagePreview(central);
    preview_->hide();
    row->addWidget(preview_, 1);
    setCentralWidget(central);
    otherContents_ = new OtherContentsButton(panel_->InfoEdit());
    QWidget::setTabOrder(panel_->InfoEdit(), otherContents_);  // after the summary it sits in
    connect(otherContents_, &QToolButton::clicked, this, &TQuilletForm::Menu_OtherTextsClick);
}

// The action has flipped its check already.
void TQuilletForm::Menu_PreviewClick() {
    ShowPreview(menuPreview_->isChecked());
}

// A window of its own size grows by the image's room, and gives it back.
void TQuilletForm::ShowPreview(bool shown) {
    menuPreview_->setChecked(shown);
    if (preview_->isVisible() == shown && preview_->isVisibleTo(this) == shown) return;
    const int room = preview_->sizeHint().width();
    const bool resizes = !isMaximized() && !isFullScreen();
    const int before = width();  // the new least size may widen the window at once
    preview_->setVisible(shown);
    centralWidget()->layout()->activate();  // the least size follows at once
    layout()->activate();
    if (resizes) resize(std::max(before + (shown ? room : -room), DefaultSize().width()), height());
}

void TQuilletForm::Menu_NextClick() {
    GoToNeighbour(+1);
}

void TQuilletForm::Menu_PreviousClick() {
    GoToNeighbour(-1);
}

void TQuilletForm::GoToNeighbour(int step) {
    if (!document_.IsOpen()) return;
    const std::string from = browseFrom_.empty() ? document_.Path() : browseFrom_;
    const std::optional<std::string> neighbour = NeighbourPng(from, step);
    if (!neighbour) {
        QApplication::beep();  // the first or the last of the folder
        return;
    }
    if (!ConfirmDiscard(Str(step > 0 ? sidAskOpenNext : sidAskOpenPrevious))) return;
    if (!OpenFile(*neighbour)) browseFrom_ = *neighbour;  // the step after goes past it
}

QSize TQuilletForm::DefaultSize() const {
    return minimumSizeHint().expandedTo(minimumSize());
}

void TQuilletForm::ApplyWindowPlace(const WindowPlace& place) {
    menuPreview_->setChecked(place.preview);
    preview_->setVisible(place.preview);
    centralWidget()->layout()->activate();  // the least size with or without the image, before
    layout()->activate();                   // the window is shown or maximised
    QSize size = DefaultSize();
    if (place.width > 0 && place.height > 0)
        size = size.expandedTo(QSize(place.width, place.height));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize()).expandedTo(DefaultSize());
    resize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (place.maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

WindowPlace TQuilletForm::CurrentWindowPlace() const {
    WindowPlace place;
    const QSize size = isMaximized() ? normalGeometry().size() : this->size();
    place.width = size.width();
    place.height = size.height();
    place.maximized = isMaximized();
    place.preview = menuPreview_->isChecked();
    return place;
}
