// The window's size as the person leaves it, kept in the settings file: never below the layout's
// own size, never beyond the screen.
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

#include "settings/window_place.h"
#include "ui/quillet_form.h"

QSize TQuilletForm::DefaultSize() const {
    return minimumSizeHint().expandedTo(minimumSize());
}

void TQuilletForm::ApplyWindowPlace(const WindowPlace& place) {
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
    return place;
}
