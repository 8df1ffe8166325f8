// The viewer's find bar: a text to look for in one or more read-only panes, the next and the
// previous match (going round at either end, from one pane into the next), and a word when
// there is none. Ctrl+F opens it (with the marked text, if any), Escape closes it.
#pragma once

#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class FindBar : public QWidget {
    Q_OBJECT

  public:
    explicit FindBar(QWidget* parent);

    // The panes searched, in the order the person reads them.
    void SetPanes(std::vector<QPlainTextEdit*> panes);
    // Shows the bar with the focus on its text.
    void Open();
    // Selects the next or previous match; false, and the bar says so, when there is none.
    bool FindNext();
    bool FindPrevious();

  private:
    bool Find(bool backward);
    int CurrentPane() const;
    void FindFromSelectionStart();
    void ClearSelectionsBut(QPlainTextEdit* kept);

    QLineEdit* needle_ = nullptr;
    QLabel* result_ = nullptr;
    std::vector<QPlainTextEdit*> panes_;
    int lastPane_ = 0;  // where the last match was
};
