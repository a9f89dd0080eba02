#pragma once
// Pictures compared with control images: PNG files under tests/data/<group>/<name>.png,
// recorded from a drawing known to be right. A picture that strays beyond the tolerance
// fails with what differs and where, and leaves two files beside the test's build
// output (tests/picture_failures/<group>/ in the build folder): the picture as drawn,
// <name>.actual.png, and <name>.difference.png, the control image faded to grey with
// every differing pixel in magenta.
//
// To record control images again (only from a drawing known to be right, and only when
// the pixels change for a reason, such as another picture font), run the test with
// MIRVEL_RECORD_CONTROL_IMAGES=1: it then writes the control images into the source
// folder instead of comparing.

#include <gtest/gtest.h>

#include <cstdint>

#include <QImage>
#include <QString>

namespace mirvel {

// How far a picture may stray from its control image: a pixel differs when one of its
// red, green or blue values is more than `channel` off the control's, and at most
// `pixels` pixels may differ. The alpha byte of an RGB32 picture is not compared.
struct ImageTolerance {
  int channel = 0;
  std::int64_t pixels = 0;
};
// Every pixel as recorded: for pictures drawn without antialiasing (lines, boxes and
// one-colour glyphs), where a pixel is either right or wholly another colour, so that
// any looser tolerance would only let real changes through.
inline constexpr ImageTolerance kEveryPixel{0, 0};

// The control image's file: tests/data/<group>/<name>.png in the source folder.
QString ControlImagePath(const QString& group, const QString& name);

// True when the tests record their control images instead of comparing.
bool RecordingControlImages();

// Compares image with the control image tests/data/<group>/<name>.png; when recording,
// writes it there instead (as an 8-bit palette when it has at most 256 colours, which
// reads back to the same pixels, else 24-bit) and succeeds.
::testing::AssertionResult MatchesControlImage(const QImage& image, const QString& group,
                                               const QString& name,
                                               ImageTolerance tolerance = kEveryPixel);

}  // namespace mirvel
