/*
 * Shows one image scaled to fit, or a note in its place. ShowFile marks a path as pending; once
 * the widget is visible, StartDecode hands it to a worker thread, and the result returns to the
 * GUI thread through a queued call to Decoded. The generation number ties the two sides together:
 * StartDecode and Clear raise it, and a task or result that carries an older number is dropped.
 */
#include "ui/image_preview.h"

#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>

#include "platform/file.h"
#include "res/string_ids.h"
#include "ui/ui_text.h"

namespace {

struct Decode {
    QImage image;
    QString failure;  // the note shown instead
};

// Reads the file by its own bytes (a name need not be UTF-8), checks the size the header gives
// against the ceiling before any pixel is decoded, and keeps a scaled copy.
Decode DecodeImage(const std::string& path) {
    platform::File file = platform::File::OpenForReading(path);
    // QFile does not close a descriptor it was handed; `file`, declared first, outlives both the
    // device and the reader.
    QFile device;
    if (!file.IsOpen() || !device.open(file.Descriptor(), QIODevice::ReadOnly))
        return {{}, FormatStr(sidPreviewUndecodable, QString::fromUtf8(std::strerror(errno)))};
    QImageReader reader(&device);
    reader.setAllocationLimit(ImagePreview::kCeilingMiB);
    const QSize size = reader.size();
    // Four bytes a pixel, multiplied in 64 bits so the product cannot overflow an int: 8192 x 8192
    // is exactly 256 MiB and passes, one more column is refused. When the header gives no size,
    // read() still runs under the reader's own limit.
    const qint64 pixelBytes = qint64{size.width()} * size.height() * 4;
    if (size.isValid() && pixelBytes > qint64{ImagePreview::kCeilingMiB} * 1024 * 1024)
        return {{},
                FormatStr(sidPreviewTooLarge,
                          {QString::number(size.width()), QString::number(size.height())})};
    QImage image = reader.read();
    if (image.isNull()) return {{}, FormatStr(sidPreviewUndecodable, reader.errorString())};
    // The longer side comes down to the limit and the other follows: 4000 x 3000 is kept as 1600 x
    // 1200.
    if (image.width() > ImagePreview::kKeptSide || image.height() > ImagePreview::kKeptSide)
        image = image.scaled(ImagePreview::kKeptSide, ImagePreview::kKeptSide, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    // Converted on the worker thread, to a format QPainter draws quickly.
    return {image.convertToFormat(QImage::Format_ARGB32_Premultiplied), {}};
}

}  // namespace

ImagePreview::ImagePreview(QWidget* parent) : QWidget(parent) {
    setObjectName("ImagePreview");
    setAccessibleName(Str(sidPreviewName));
    // With one thread, decodes run in turn and a later one waits in the queue, where clear() can
    // still drop it.
    decoder_.setMaxThreadCount(1);
    note_ = new QLabel(this);
    note_->setObjectName("ImagePreview_Note");
    note_->setTextFormat(Qt::PlainText);
    note_->setAlignment(Qt::AlignCenter);
    note_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(note_);
}

ImagePreview::~ImagePreview() {
    // Raised first, so a task that has not yet compared its number returns without decoding; one
    // already decoding is waited for.
    ++generation_;
    decoder_.clear();
    decoder_.waitForDone();
}

void ImagePreview::ShowFile(const std::string& path) {
    path_ = path;
    image_ = QImage();
    pending_ = true;
    if (isVisible()) StartDecode();
    update();
}

void ImagePreview::Clear() {
    ++generation_;
    decoder_.clear();
    path_.clear();
    pending_ = false;
    image_ = QImage();
    state_ = State::Empty;
    ShowNote(QString());
}

QString ImagePreview::Note() const {
    return note_->text();
}

void ImagePreview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // StartDecode resets pending_, so showing the widget again does not decode the same file
    // twice.
    if (pending_) StartDecode();
}

void ImagePreview::StartDecode() {
    pending_ = false;
    const int generation = ++generation_;
    decoder_.clear();  // an older file's decode that has not started is no longer wanted
    state_ = State::Decoding;
    ShowNote(Str(sidPreviewLoading));
    // The task takes its own copy of the path, since the GUI thread may change path_ meanwhile.
    decoder_.start([this, generation, path = path_] {
        if (generation != generation_) return;
        const Decode decoded = DecodeImage(path);
        // Delivered on the GUI thread; the destructor waits for this task, so `this` lives.
        QMetaObject::invokeMethod(
            this,
            [this, generation, decoded] { Decoded(generation, decoded.image, decoded.failure); },
            Qt::QueuedConnection);
    });
}

void ImagePreview::Decoded(int generation, const QImage& image, const QString& failure) {
    if (generation != generation_) return;  // another file was asked for since
    image_ = image;
    // An empty failure text is what marks success.
    state_ = failure.isEmpty() ? State::Shown : State::Failed;
    ShowNote(failure);
    emit Finished();
}

void ImagePreview::ShowNote(const QString& note) {
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
    update();
}

void ImagePreview::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (image_.isNull()) return;
    const QRect room = rect().adjusted(4, 4, -4, -4);
    QSize size = image_.size();
    // A 1600 x 1200 image in a 300 x 300 room is drawn at 300 x 225.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.size(), Qt::KeepAspectRatio);  // never enlarged past its own pixels
    QRect place(QPoint(0, 0), size);
    place.moveCenter(room.center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, image_);
}
