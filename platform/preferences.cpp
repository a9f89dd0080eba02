#include "platform/preferences.h"

#include <QSettings>
#include <QVariant>

#include "core/data_set_settings.h"

namespace mirvel {
namespace {

// The user's settings file. Named here rather than through the application's name,
// which is the title of the message boxes. (QSettings is a QObject and cannot be
// returned by value, so each function makes its own.)
class UserSettings : public QSettings {
 public:
  UserSettings()
      : QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Mirvel"),
                  QStringLiteral("Mirvel")) {}
};

}  // namespace

int ReadIntPreference(const QString& key, int fallback) {
  const QVariant value = UserSettings().value(key);
  bool ok = false;
  const int number = value.toInt(&ok);
  return ok ? number : fallback;
}

void WriteIntPreference(const QString& key, int value) {
  UserSettings settings;
  settings.setValue(key, value);
}

QString ReadTextPreference(const QString& key) {
  const QVariant value = UserSettings().value(key);
  return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void WriteTextPreference(const QString& key, const QString& value) {
  UserSettings settings;
  settings.setValue(key, value);
}

void ForgetPreferences() {
  UserSettings settings;
  settings.clear();
}

int RememberedToleranceClass() {
  const int remembered =
      ReadIntPreference(QString::fromUtf8(kToleranceClassPreference), kDefaultToleranceClass);
  return IsToleranceClass(remembered) ? remembered : kDefaultToleranceClass;
}

void RememberToleranceClass(int toleranceClass) {
  WriteIntPreference(QString::fromUtf8(kToleranceClassPreference), toleranceClass);
}

}  // namespace mirvel
