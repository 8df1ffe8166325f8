#include "ui/quillet_application.h"

#include <QMessageBox>
#include <exception>

QuilletApplication::QuilletApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuilletApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error.what());
    }
    return false;
}

void ShowException(const char* what) {
    QString text = QString::fromUtf8(what);
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);  // the text may hold a file's name
    box.exec();
}
