#pragma once
// Tool windows of a fixed size on small or scaled desktops.

#include <QSize>

#include "platform/window_placement.h"

namespace mirvel {

// A window's client size no larger than the desktop leaves it, the nominal frame
// included: a tool window that would reach past the screen's edge (the stake-out sheet
// at 150 % on 1280 x 1024) is made smaller and scrolls its contents.
inline QSize FittedToDesktop(QSize clientSize) {
  return clientSize.boundedTo(ClientSizeOfOuter(PrimaryDesktopSize()));
}

}  // namespace mirvel
