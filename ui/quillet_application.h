// The application object. It is the one place where an exception that escapes a handler is
// shown (the standard exception display); the program then goes on.
#pragma once

#include <QApplication>

class QuilletApplication : public QApplication {
  public:
    QuilletApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an exception's text with a full stop added, the application's title as caption and a
// stop icon; `reason`, when not empty, below it.
void ShowException(const char* what);
void ShowException(const QString& what, const QString& reason);
