#include "tests/control_image.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QList>
#include <QRect>
#include <QRgb>

namespace mirvel {
namespace {

// The control images in the source folder, and the folder beside the test's build
// output that receives what a failing comparison saw (both set by tests/CMakeLists.txt).
constexpr char kControlFolder[] = MIRVEL_CONTROL_IMAGE_DIR;
constexpr char kFailureFolder[] = MIRVEL_PICTURE_FAILURE_DIR;

// The most colours a PNG palette holds.
constexpr int kPaletteSize = 256;
// The colour of a differing pixel in the difference image: one the pictures never use.
constexpr QRgb kDifferingPixel = qRgb(255, 0, 255);

// The picture's colours, or nothing when it has more than a palette holds.
std::optional<QList<QRgb>> PaletteOf(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      colours.insert(row[x] | 0xFF000000u);
      if (colours.size() > static_cast<std::size_t>(kPaletteSize)) return std::nullopt;
    }
  }
  return QList<QRgb>(colours.begin(), colours.end());
}

// Every pixel's red, green and blue within channel of the other's; true when they are.
bool SamePixel(QRgb a, QRgb b, int channel) {
  return std::abs(qRed(a) - qRed(b)) <= channel && std::abs(qGreen(a) - qGreen(b)) <= channel &&
         std::abs(qBlue(a) - qBlue(b)) <= channel;
}

int LargestChannelDifference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

// Writes the picture as PNG at the strongest compression: as a palette when it has few
// colours (a quarter of the data before compression), checked to read back the same.
::testing::AssertionResult WritePng(const QImage& picture, const QString& path) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    return ::testing::AssertionFailure() << "cannot make the folder of " << path.toStdString();
  }
  QImage written = picture;
  if (const std::optional<QList<QRgb>> palette = PaletteOf(picture)) {
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, *palette,
                                                   Qt::ThresholdDither | Qt::AvoidDither);
    if (indexed.convertToFormat(QImage::Format_RGB32) == picture) written = indexed;
  }
  QImageWriter writer(path, "png");
  writer.setQuality(0);  // the PNG writer's strongest compression
  if (!writer.write(written)) {
    return ::testing::AssertionFailure()
           << "cannot write " << path.toStdString() << ": " << writer.errorString().toStdString();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

QString ControlImagePath(const QString& group, const QString& name) {
  return QString::fromUtf8(kControlFolder) + "/" + group + "/" + name + ".png";
}

bool RecordingControlImages() {
  return !qEnvironmentVariableIsEmpty("MIRVEL_RECORD_CONTROL_IMAGES");
}

::testing::AssertionResult MatchesControlImage(const QImage& image, const QString& group,
                                               const QString& name, ImageTolerance tolerance) {
  const QImage actual = image.convertToFormat(QImage::Format_RGB32);
  const QString controlPath = ControlImagePath(group, name);
  if (RecordingControlImages()) return WritePng(actual, controlPath);

  const QImage loaded(controlPath);
  if (loaded.isNull()) {
    return ::testing::AssertionFailure()
           << name.toStdString() << ": no control image " << controlPath.toStdString();
  }
  const QImage control = loaded.convertToFormat(QImage::Format_RGB32);
  const QString failureBase = QString::fromUtf8(kFailureFolder) + "/" + group + "/" + name;
  if (control.size() != actual.size()) {
    const QString actualPath = failureBase + ".actual.png";
    auto failure = ::testing::AssertionFailure();
    failure << name.toStdString() << ": the picture is " << actual.width() << " x "
            << actual.height() << " pixels, the control image " << controlPath.toStdString() << " "
            << control.width() << " x " << control.height() << ". The picture drawn is "
            << actualPath.toStdString();
    if (const auto written = WritePng(actual, actualPath); !written) {
      failure << "; " << written.message();
    }
    return failure;
  }

  // The difference image: the control faded towards white, every differing pixel in a
  // colour of its own; made only once a pixel differs.
  QImage difference;
  std::int64_t differing = 0;
  int largest = 0;
  QRect where;
  for (int y = 0; y < actual.height(); ++y) {
    const auto* drawn = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
    const auto* recorded = reinterpret_cast<const QRgb*>(control.constScanLine(y));
    for (int x = 0; x < actual.width(); ++x) {
      if (SamePixel(drawn[x], recorded[x], tolerance.channel)) continue;
      if (difference.isNull()) {
        difference = QImage(actual.size(), QImage::Format_RGB32);
        for (int j = 0; j < control.height(); ++j) {
          const auto* from = reinterpret_cast<const QRgb*>(control.constScanLine(j));
          auto* to = reinterpret_cast<QRgb*>(difference.scanLine(j));
          for (int i = 0; i < control.width(); ++i) {
            const int faded = 255 - (255 - qGray(from[i])) / 4;
            to[i] = qRgb(faded, faded, faded);
          }
        }
      }
      reinterpret_cast<QRgb*>(difference.scanLine(y))[x] = kDifferingPixel;
      ++differing;
      largest = std::max(largest, LargestChannelDifference(drawn[x], recorded[x]));
      where |= QRect(x, y, 1, 1);
    }
  }
  if (differing <= tolerance.pixels) return ::testing::AssertionSuccess();

  const QString actualPath = failureBase + ".actual.png";
  const QString differencePath = failureBase + ".difference.png";
  const auto wroteActual = WritePng(actual, actualPath);
  const auto wroteDifference = WritePng(difference, differencePath);
  auto failure = ::testing::AssertionFailure();
  failure << name.toStdString() << ": " << differing << " pixels differ from the control image "
          << controlPath.toStdString() << " (tolerance: " << tolerance.pixels << " pixels, "
          << tolerance.channel << " in a channel), by up to " << largest
          << " in a channel, within columns " << where.left() << "..." << where.right()
          << " and rows " << where.top() << "..." << where.bottom() << ". The picture drawn is "
          << actualPath.toStdString() << ", the difference (differing pixels magenta) "
          << differencePath.toStdString();
  if (!wroteActual) failure << "; " << wroteActual.message();
  if (!wroteDifference) failure << "; " << wroteDifference.message();
  return failure;
}

}  // namespace mirvel
