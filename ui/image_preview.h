// The image of the open file beside the fields, scaled to fit. It is decoded away from the GUI
// thread, so a large image never delays the texts, within a memory ceiling: an image whose
// pixels would need more is named by its size instead, and one that cannot be decoded says so in
// its place.
#pragma once

#include <QImage>
#include <QString>
#include <QThreadPool>
#include <QWidget>
#include <atomic>
#include <string>

class QLabel;

class ImagePreview : public QWidget {
    Q_OBJECT

  public:
    // The most the decoded pixels of one image may take, and the longest side kept of it.
    static constexpr int kCeilingMiB = 256;
    static constexpr int kKeptSide = 1600;

    explicit ImagePreview(QWidget* parent);
    ~ImagePreview() override;  // waits for a decode under way

    // Shows the image of the file at `path` (its exact bytes) once decoded; the previous one goes
    // at once. While the preview is hidden nothing is decoded until it is shown.
    void ShowFile(const std::string& path);
    void Clear();

    enum class State { Empty, Decoding, Shown, Failed };
    State CurrentState() const { return state_; }
    // The words shown in the image's place (decoding, too large, not decodable), or empty.
    QString Note() const;
    // The decoded image as kept (at most kKeptSide on its longer side).
    const QImage& Image() const { return image_; }

    QSize sizeHint() const override { return {256, 256}; }
    QSize minimumSizeHint() const override { return {160, 160}; }

  signals:
    // A decode ended: the image or its note is shown.
    void Finished();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void StartDecode();
    void Decoded(int generation, const QImage& image, const QString& failure);
    void ShowNote(const QString& note);

    std::string path_;
    bool pending_ = false;  // path_ waits to be decoded until the preview is shown
    std::atomic<int> generation_{0};
    State state_ = State::Empty;
    QImage image_;
    QLabel* note_ = nullptr;
    QThreadPool decoder_;
};
