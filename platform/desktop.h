#pragma once
// The program on the user's desktop: Qt's own texts (file dialogs, the edits' context
// menus, standard buttons) in the user's language, one icon and one task-bar entry for
// every window, and the desktop entry the task bar groups the windows under.

class QApplication;
class QWidget;

namespace mirvel {

// The desktop entry's name, without ".desktop": packaging/mirvel.desktop.
inline constexpr char kDesktopFileName[] = "mirvel";

// Loads Qt's translation for the system locale from Qt's translations folder, if there
// is one; call before any window exists. Returns whether one was installed.
bool LoadQtTranslations(QApplication& application);

// The program's icon on every window, and the desktop entry named for the task bar.
void SetUpDesktopIdentity();

// Makes `window` a secondary window of `owner`: it keeps its title bar with the minimize,
// maximize and close boxes, but is transient for the owner whenever it is shown, so that
// the window manager keeps it above the owner and the task bar lists only the owner.
void MakeSecondaryWindow(QWidget* window, QWidget* owner);

}  // namespace mirvel
