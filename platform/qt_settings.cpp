/*
 * Maps each group and name to one slash-separated QSettings key and stores the value as text;
 * reading and writing share the key builder so that they agree.
 */
#include "platform/qt_settings.h"

namespace {

QString key_of(std::string_view group, std::string_view name) {
  QString key = QString::fromUtf8(group.data(), static_cast<qsizetype>(group.size()));
  // QSettings separates subgroups with a slash: group ControlBars\State and name Left give
  // ControlBars/State/Left.
  key.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return key + QLatin1Char('/') + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

QtSettings::QtSettings(const std::string& application_title)
    : settings_(QSettings::NativeFormat, QSettings::UserScope, kSettingsOrganisation,
                QString::fromStdString(application_title)) {}

std::optional<std::string> QtSettings::Read(std::string_view group, std::string_view name) {
  QVariant value = settings_.value(key_of(group, name));
  // Invalid means the key is missing; a stored empty text is still a value.
  if (!value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

void QtSettings::Write(std::string_view group, std::string_view name, std::string_view value) {
  settings_.setValue(key_of(group, name),
                     QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
  settings_.sync();
}
