#pragma once
// Windows that are not scaled keep their designed pixel sizes at any screen density.
// Where a window was designed by its outer size, its client area is that size less a
// nominal frame: a 4-pixel border on every side and a 19-pixel caption bar, the frame
// the layout was drawn for. The real frame is the window manager's and is added
// outside the client area (the offscreen platform adds none).

#include <QSize>

class QWidget;

namespace mirvel {

inline constexpr QSize kNominalFrame{2 * 4, 2 * 4 + 19};

// The client size of a window designed as outerSize pixels with the nominal frame.
constexpr QSize ClientSizeOfOuter(QSize outerSize) { return outerSize - kNominalFrame; }

// Fixes the window's client area at clientSize and centres the window, nominal frame
// included, on the available area of the primary screen. Where the desktop is smaller
// than that, the window takes the desktop's size and its controls, made by then, scroll
// within it at their designed places.
void PlaceDesignedWindow(QWidget* window, QSize clientSize);

// Gives a window that lays its controls out itself the size it asks for (wanted, its
// client area), less where the primary screen's desktop, nominal frame included, is
// smaller, but never less than its layout needs; and centres it, frame included, on
// that desktop. What no longer fits scrolls within the window's own views.
void PlaceLaidOutWindow(QWidget* window, QSize wanted);

// The primary screen's area for windows (less the task bars), in logical pixels, read
// by the windows that lay themselves out for it when they are created; 1024 x 768 when
// the platform reports no screen at all.
QSize PrimaryDesktopSize();

// Makes a hidden window visible, or brings a visible one to the front unchanged.
void ShowWindow(QWidget* window);

// A tool window of another (its owner, the widget's parent): the window manager keeps
// it above its owner and minimises it with it; Esc closes it when no control inside
// takes the key for itself (an open cell editor cancels its edit first).
void MakeToolWindowOf(QWidget* window, QWidget* owner);

}  // namespace mirvel
