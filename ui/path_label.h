// The status line's path: shown whole when it fits, else with its middle left out, so the file's
// name stays visible. Always plain text; the whole path is its tool tip and what a
// screen reader calls it.
#pragma once

#include <QLabel>
#include <QString>

class PathLabel : public QLabel {
    Q_OBJECT

  public:
    explicit PathLabel(QWidget* parent);

    void SetPath(const QString& path);
    const QString& Path() const { return path_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ShowFitting();

    QString path_;
};
