#pragma once
// The user's choices the program remembers between runs (the tolerance class of the
// relative misclosure, the folders of the file dialogs), in the user's configuration folder:
// ~/.config/Mirvel/Mirvel.conf. Nothing of a data set is kept here: that goes into its
// source-data file.

#include <QString>

namespace mirvel {

// The stored whole number under key, or fallback when there is none or it is not a
// whole number.
int ReadIntPreference(const QString& key, int fallback);
void WriteIntPreference(const QString& key, int value);
// The stored text under key, or an empty text when there is none.
QString ReadTextPreference(const QString& key);
void WriteTextPreference(const QString& key, const QString& value);

// The key under which the tolerance class last chosen in the results window is
// remembered between runs: the class of the next new data set (a data set's own class
// is its file's), never a judgement of a file.
inline constexpr char kToleranceClassPreference[] = "results/toleranceClass";
// The class last chosen; kDefaultToleranceClass when none was, or the remembered one
// is not a class (a hand-edited settings file).
int RememberedToleranceClass();
void RememberToleranceClass(int toleranceClass);

// Forgets every remembered choice (tests start from the defaults).
void ForgetPreferences();

}  // namespace mirvel
